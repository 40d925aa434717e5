<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>ombrix</name>
    <message>
        <source>Slide show running</source>
        <translation>Diashow läuft</translation>
    </message>
    <message>
        <source>&amp;Select a directory:</source>
        <translation>&amp;Ordner auswählen:</translation>
    </message>
    <message>
        <source>No pictures found in this directory!</source>
        <translation>In diesem Ordner wurden keine Bilder gefunden!</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message numerus="yes">
        <source>Reading folder… %1 files</source>
        <translation>
            <numerusform>Ordner wird gelesen… %1 Datei</numerusform>
            <numerusform>Ordner wird gelesen… %1 Dateien</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&amp;Delay: %1 seconds</source>
        <translation>
            <numerusform>Anzeige&amp;dauer: %1 Sekunde</numerusform>
            <numerusform>Anzeige&amp;dauer: %1 Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>Fehler %1: %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Ungültiger Prozeduraufruf oder ungültiges Argument</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Typen unverträglich</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Fehler beim Zugriff auf Pfad/Datei</translation>
    </message>
    <message>
        <source>Invalid picture</source>
        <translation>Ungültiges Bild</translation>
    </message>
    <message>
        <source>Cannot play movie: %1 (%2)</source>
        <translation>Film kann nicht abgespielt werden: %1 (%2)</translation>
    </message>
    <message>
        <source>Cannot open %1 (%2)</source>
        <translation>%1 kann nicht geöffnet werden (%2)</translation>
    </message>
    <message>
        <source>cannot use the single-instance lock %1 (%2)</source>
        <translation>die Sperre gegen einen zweiten Start %1 ist nicht nutzbar (%2)</translation>
    </message>
    <message>
        <source>cannot read settings file %1 (%2)</source>
        <translation>die Einstellungsdatei %1 kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>cannot write settings file %1 (%2)</source>
        <translation>die Einstellungsdatei %1 kann nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <source>Cannot delete settings file %1 (%2)</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelöscht werden (%2)</translation>
    </message>
    <message>
        <source>setting %1 holds &quot;%2&quot;, beyond a 32-bit integer</source>
        <translation>die Einstellung %1 enthält „%2“, mehr als eine 32-Bit-Ganzzahl fasst</translation>
    </message>
    <message>
        <source>setting %1 holds &quot;%2&quot;, not a whole number</source>
        <translation>die Einstellung %1 enthält „%2“, keine ganze Zahl</translation>
    </message>
    <message>
        <source>there is not enough memory to decode it</source>
        <translation>der Speicher reicht zum Dekodieren nicht aus</translation>
    </message>
    <message>
        <source>the decode gave no picture</source>
        <translation>das Dekodieren ergab kein Bild</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <source>it does not hold the kind of movie its name says</source>
        <translation>sie enthält nicht die Art Film, die ihr Name angibt</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>kein Ordner</translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation>gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>others may enter it; its mode must be 0700</source>
        <translation>andere dürfen ihn betreten; seine Rechte müssen 0700 sein</translation>
    </message>
    <message>
        <source>Ombrix Extras</source>
        <translation>Ombrix-Extras</translation>
    </message>
    <message>
        <source>&amp;All formats</source>
        <translation>A&amp;lle Formate</translation>
    </message>
    <message>
        <source>Also PNG, WebP and TIFF pictures and MP4, MKV, WebM, MOV, M4V and OGV movies; animations play.</source>
        <translation>Auch PNG-, WebP- und TIFF-Bilder sowie MP4-, MKV-, WebM-, MOV-, M4V- und OGV-Filme; Animationen laufen ab.</translation>
    </message>
    <message>
        <source>&amp;Shuffle</source>
        <translation>&amp;Zufällige Reihenfolge</translation>
    </message>
    <message>
        <source>A random order, new each run.</source>
        <translation>Eine zufällige Reihenfolge, bei jedem Start neu.</translation>
    </message>
    <message>
        <source>Su&amp;bfolders</source>
        <translation>&amp;Unterordner</translation>
    </message>
    <message>
        <source>Also the pictures and movies in every subfolder.</source>
        <translation>Auch die Bilder und Filme in allen Unterordnern.</translation>
    </message>
    <message>
        <source>S&amp;kip damaged files</source>
        <translation>&amp;Beschädigte Dateien überspringen</translation>
    </message>
    <message>
        <source>A damaged picture or movie is passed over, its report on stderr instead of a message box.</source>
        <translation>Ein beschädigtes Bild oder ein beschädigter Film wird übersprungen, seine Meldung geht nach stderr statt in ein Meldungsfenster.</translation>
    </message>
    <message>
        <source>Show the file &amp;name</source>
        <translation>&amp;Dateinamen anzeigen</translation>
    </message>
    <message>
        <source>The file&apos;s name and its place in the list beside the bar.</source>
        <translation>Der Name der Datei und ihre Stelle in der Liste neben der Leiste.</translation>
    </message>
    <message>
        <source>Colour &amp;profiles</source>
        <translation>&amp;Farbprofile</translation>
    </message>
    <message>
        <source>A picture with an embedded colour profile is shown in the screen&apos;s sRGB colours.</source>
        <translation>Ein Bild mit eingebettetem Farbprofil wird in den sRGB-Farben des Bildschirms gezeigt.</translation>
    </message>
    <message>
        <source>&amp;Monitor:</source>
        <translation>Bild&amp;schirm:</translation>
    </message>
    <message>
        <source>The screen the show takes.</source>
        <translation>Der Bildschirm, auf dem die Diashow läuft.</translation>
    </message>
    <message>
        <source>Primary screen</source>
        <translation>Hauptbildschirm</translation>
    </message>
    <message>
        <source>Screen under the pointer</source>
        <translation>Bildschirm unter dem Mauszeiger</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>Bildschirm %1</translation>
    </message>
    <message>
        <source>&amp;Fade:</source>
        <translation>Über&amp;gang:</translation>
    </message>
    <message>
        <source>The time over which one picture fades into the next; 0 cuts.</source>
        <translation>Die Zeit, über die ein Bild in das nächste übergeht; 0 schaltet hart um.</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>ombrix::MoviePlayer</name>
    <message>
        <source>no picture arrived</source>
        <translation>es kam kein Bild an</translation>
    </message>
    <message>
        <source>no OpenGL rendering available</source>
        <translation>keine OpenGL-Darstellung verfügbar</translation>
    </message>
    <message>
        <source>the file holds neither picture nor sound</source>
        <translation>die Datei enthält weder Bild noch Ton</translation>
    </message>
    <message>
        <source>the file cannot be played</source>
        <translation>die Datei lässt sich nicht abspielen</translation>
    </message>
</context>
<context>
    <name>ombrix::frmOptions</name>
    <message>
        <source>Ombrix Options</source>
        <translation>Ombrix-Optionen</translation>
    </message>
    <message>
        <source>&amp;Shrink images that are bigger than the screen</source>
        <translation>Bilder, die größer als der Bildschirm sind, &amp;verkleinern</translation>
    </message>
    <message>
        <source>Loo&amp;p images</source>
        <translation>Bilder &amp;endlos wiederholen</translation>
    </message>
    <message>
        <source>Within-Screen Pictures</source>
        <translation>Bilder kleiner als der Bildschirm</translation>
    </message>
    <message>
        <source>&amp;Leave alone</source>
        <translation>&amp;Unverändert lassen</translation>
    </message>
    <message>
        <source>&amp;Expand to the size of the screen (fullscreen)</source>
        <translation>Auf Bildschirmgröße &amp;strecken (Vollbild)</translation>
    </message>
    <message>
        <source>E&amp;xpand to the size of the screen (aspect)</source>
        <translation>Auf Bildschirmgröße ve&amp;rgrößern (Seitenverhältnis)</translation>
    </message>
    <message>
        <source>&amp;Automatically cycle through images</source>
        <translation>Bilder automatisch &amp;weiterschalten</translation>
    </message>
    <message>
        <source>Background color:</source>
        <translation>Hintergrundfarbe:</translation>
    </message>
    <message>
        <source>Click to change</source>
        <translation>Zum Ändern klicken</translation>
    </message>
    <message>
        <source>Ombrix 1.1 by the Ombrix team</source>
        <translation>Ombrix 1.1 vom Ombrix-Team</translation>
    </message>
</context>
</TS>
