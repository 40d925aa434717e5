<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>ombrix</name>
    <message>
        <source>Slide show running</source>
        <translation>Diaporama en cours</translation>
    </message>
    <message>
        <source>&amp;Select a directory:</source>
        <translation>&amp;Sélectionnez un dossier :</translation>
    </message>
    <message>
        <source>No pictures found in this directory!</source>
        <translation>Aucune image trouvée dans ce dossier !</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message numerus="yes">
        <source>Reading folder… %1 files</source>
        <translation>
            <numerusform>Lecture du dossier… %1 fichier</numerusform>
            <numerusform>Lecture du dossier… %1 fichiers</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>&amp;Delay: %1 seconds</source>
        <translation>
            <numerusform>&amp;Durée : %1 seconde</numerusform>
            <numerusform>&amp;Durée : %1 secondes</numerusform>
        </translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>Erreur %1 : %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Appel de procédure ou argument incorrect</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Dépassement de capacité</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Type incompatible</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permission refusée</translation>
    </message>
    <message>
        <source>Path/File access error</source>
        <translation>Erreur d’accès au chemin ou au fichier</translation>
    </message>
    <message>
        <source>Invalid picture</source>
        <translation>Image incorrecte</translation>
    </message>
    <message>
        <source>Cannot play movie: %1 (%2)</source>
        <translation>Impossible de lire la vidéo : %1 (%2)</translation>
    </message>
    <message>
        <source>Cannot open %1 (%2)</source>
        <translation>Impossible d’ouvrir %1 (%2)</translation>
    </message>
    <message>
        <source>cannot use the single-instance lock %1 (%2)</source>
        <translation>impossible d’utiliser le verrou d’instance unique %1 (%2)</translation>
    </message>
    <message>
        <source>cannot read settings file %1 (%2)</source>
        <translation>impossible de lire le fichier de réglages %1 (%2)</translation>
    </message>
    <message>
        <source>cannot write settings file %1 (%2)</source>
        <translation>impossible d’écrire le fichier de réglages %1 (%2)</translation>
    </message>
    <message>
        <source>Cannot delete settings file %1 (%2)</source>
        <translation>Impossible de supprimer le fichier de réglages %1 (%2)</translation>
    </message>
    <message>
        <source>setting %1 holds &quot;%2&quot;, beyond a 32-bit integer</source>
        <translation>le réglage %1 contient « %2 », qui dépasse un entier de 32 bits</translation>
    </message>
    <message>
        <source>setting %1 holds &quot;%2&quot;, not a whole number</source>
        <translation>le réglage %1 contient « %2 », qui n’est pas un nombre entier</translation>
    </message>
    <message>
        <source>there is not enough memory to decode it</source>
        <translation>la mémoire ne suffit pas pour la décoder</translation>
    </message>
    <message>
        <source>the decode gave no picture</source>
        <translation>le décodage n’a donné aucune image</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it does not hold the kind of movie its name says</source>
        <translation>il ne contient pas le type de film qu’indique son nom</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>pas un dossier</translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation>appartient à un autre utilisateur</translation>
    </message>
    <message>
        <source>others may enter it; its mode must be 0700</source>
        <translation>d’autres peuvent y entrer ; son mode doit être 0700</translation>
    </message>
    <message>
        <source>Ombrix Extras</source>
        <translation>Options supplémentaires d’Ombrix</translation>
    </message>
    <message>
        <source>&amp;All formats</source>
        <translation>&amp;Tous les formats</translation>
    </message>
    <message>
        <source>Also PNG, WebP and TIFF pictures and MP4, MKV, WebM, MOV, M4V and OGV movies; animations play.</source>
        <translation>Aussi les images PNG, WebP et TIFF et les vidéos MP4, MKV, WebM, MOV, M4V et OGV ; les animations sont jouées.</translation>
    </message>
    <message>
        <source>&amp;Shuffle</source>
        <translation>Ordre aléatoi&amp;re</translation>
    </message>
    <message>
        <source>A random order, new each run.</source>
        <translation>Un ordre aléatoire, nouveau à chaque lancement.</translation>
    </message>
    <message>
        <source>Su&amp;bfolders</source>
        <translation>&amp;Sous-dossiers</translation>
    </message>
    <message>
        <source>Also the pictures and movies in every subfolder.</source>
        <translation>Aussi les images et les vidéos de chaque sous-dossier.</translation>
    </message>
    <message>
        <source>S&amp;kip damaged files</source>
        <translation>&amp;Ignorer les fichiers endommagés</translation>
    </message>
    <message>
        <source>A damaged picture or movie is passed over, its report on stderr instead of a message box.</source>
        <translation>Une image ou une vidéo endommagée est passée, son rapport écrit sur stderr au lieu d’une boîte de message.</translation>
    </message>
    <message>
        <source>Show the file &amp;name</source>
        <translation>Afficher le &amp;nom du fichier</translation>
    </message>
    <message>
        <source>The file&apos;s name and its place in the list beside the bar.</source>
        <translation>Le nom du fichier et sa place dans la liste, à côté de la barre.</translation>
    </message>
    <message>
        <source>Colour &amp;profiles</source>
        <translation>&amp;Profils de couleur</translation>
    </message>
    <message>
        <source>A picture with an embedded colour profile is shown in the screen&apos;s sRGB colours.</source>
        <translation>Une image avec un profil de couleur intégré est affichée dans les couleurs sRGB de l’écran.</translation>
    </message>
    <message>
        <source>&amp;Monitor:</source>
        <translation>É&amp;cran :</translation>
    </message>
    <message>
        <source>The screen the show takes.</source>
        <translation>L’écran qu’occupe le diaporama.</translation>
    </message>
    <message>
        <source>Primary screen</source>
        <translation>Écran principal</translation>
    </message>
    <message>
        <source>Screen under the pointer</source>
        <translation>Écran sous le pointeur</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>Écran %1</translation>
    </message>
    <message>
        <source>&amp;Fade:</source>
        <translation>&amp;Fondu :</translation>
    </message>
    <message>
        <source>The time over which one picture fades into the next; 0 cuts.</source>
        <translation>La durée pendant laquelle une image se fond dans la suivante ; 0 coupe net.</translation>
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
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>ombrix::MoviePlayer</name>
    <message>
        <source>no picture arrived</source>
        <translation>aucune image n’est arrivée</translation>
    </message>
    <message>
        <source>no OpenGL rendering available</source>
        <translation>aucun rendu OpenGL disponible</translation>
    </message>
    <message>
        <source>the file holds neither picture nor sound</source>
        <translation>le fichier ne contient ni image ni son</translation>
    </message>
    <message>
        <source>the file cannot be played</source>
        <translation>le fichier ne peut pas être lu</translation>
    </message>
</context>
<context>
    <name>ombrix::frmOptions</name>
    <message>
        <source>Ombrix Options</source>
        <translation>Options d’Ombrix</translation>
    </message>
    <message>
        <source>&amp;Shrink images that are bigger than the screen</source>
        <translation>&amp;Réduire les images plus grandes que l’écran</translation>
    </message>
    <message>
        <source>Loo&amp;p images</source>
        <translation>Afficher les images en &amp;boucle</translation>
    </message>
    <message>
        <source>Within-Screen Pictures</source>
        <translation>Images plus petites que l’écran</translation>
    </message>
    <message>
        <source>&amp;Leave alone</source>
        <translation>&amp;Laisser telles quelles</translation>
    </message>
    <message>
        <source>&amp;Expand to the size of the screen (fullscreen)</source>
        <translation>Ét&amp;irer à la taille de l’écran (plein écran)</translation>
    </message>
    <message>
        <source>E&amp;xpand to the size of the screen (aspect)</source>
        <translation>A&amp;grandir à la taille de l’écran (proportions)</translation>
    </message>
    <message>
        <source>&amp;Automatically cycle through images</source>
        <translation>&amp;Faire défiler les images automatiquement</translation>
    </message>
    <message>
        <source>Background color:</source>
        <translation>Couleur d’arrière-plan :</translation>
    </message>
    <message>
        <source>Click to change</source>
        <translation>Cliquer pour modifier</translation>
    </message>
    <message>
        <source>Ombrix 1.1 by the Ombrix team</source>
        <translation>Ombrix 1.1 par l’équipe Ombrix</translation>
    </message>
</context>
</TS>
