// The viewer in the user's language: German and French catalogues for the options dialog,
// the core's texts and the error reports; every text exactly English where no catalogue fits.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest>
#include <set>

#include "error_titles.h"
#include "frmOptions.h"
#include "graphical_button.h"
#include "options_values.h"
#include "settings.h"
#include "shown_text.h"
#include "user_language.h"
#include "user_texts.h"

using namespace ombrix;

namespace {

// Every caption of the dialog, in the order of its controls.
QStringList dialogTexts(const frmOptions& dialog) {
    QStringList texts{dialog.windowTitle(), dialog.chkShrink->text(), dialog.chkLoop->text()};
    texts << dialog.findChild<QGroupBox*>()->title();
    for (const QRadioButton* option : dialog.optSmaller) texts << option->text();
    texts << dialog.chkAutoCycle->text() << dialog.lblDelay->text() << dialog.cmdBackColor->toolTip()
          << dialog.cmdOK->text() << dialog.cmdCancel->text();
    return texts;
}

const QStringList kEnglishDialog{
    QStringLiteral("Ombrix Options"),
    QStringLiteral("&Shrink images that are bigger than the screen"),
    QStringLiteral("Loo&p images"),
    QStringLiteral("Within-Screen Pictures"),
    QStringLiteral("&Leave alone"),
    QStringLiteral("&Expand to the size of the screen (fullscreen)"),
    QStringLiteral("E&xpand to the size of the screen (aspect)"),
    QStringLiteral("&Automatically cycle through images"),
    QStringLiteral("&Delay: 7 seconds"),
    QStringLiteral("Click to change"),
    QStringLiteral("&OK"),
    QStringLiteral("&Cancel"),
};

// Errors of each shape: a title with a pattern, a pattern alone, a plain description, a
// fixed reason as an argument, and a path that itself holds a pattern marker.
std::vector<AppError> sampleErrors() {
    return {
        pictureError("/p/a%2b.jpg", std::string(kNoMemoryToDecode)),
        pictureError("/p/b.gif", "a decoder's own words"),
        movieError("/p/c.avi", "not a regular file"),
        titledError(ErrorNumber::kFileNotFound, "/p/gone.jpg"),
        AppError(ErrorNumber::kPermissionDenied, "cannot save"),
        titledError(ErrorNumber::kOverflow, "setting %1 holds \"%2\", beyond a 32-bit integer", {"Delay", "99999999999"}),
    };
}

// The core's texts that read the same in a translation: names, symbols and words both languages share.
const std::set<std::string> kSameInTranslation{"Pause", "Options", "%1: %2", " ms", "&OK"};

}  // namespace

class UserLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { useLanguage(QLocale::c()); }

    // Without a catalogue for the locale everything reads as the English the core defines.
    void aLocaleWithoutCatalogueKeepsEveryTextEnglish() {
        for (const char* name : {"C", "xx_XX", "en_US", "es_ES"}) {
            QVERIFY2(!useLanguage(QLocale(QString::fromLatin1(name))), name);
            QWidget owner;
            MemorySettingsStore store;
            frmOptions dialog(store, owner);
            QCOMPARE(dialogTexts(dialog), kEnglishDialog);
            for (int seconds = kMinDelaySeconds; seconds <= kMaxDelaySeconds; ++seconds)
                QCOMPARE(shownCount(kDelayLabelPattern, seconds), QString::fromStdString(delayLabel(seconds)));
            for (const AppError& error : sampleErrors())
                QCOMPARE(shownError(error), QString::fromStdString(error.report()));
            for (const char* text : listedCoreTexts()) QCOMPARE(shownText(text), QString::fromUtf8(text));
        }
    }

    void theGermanCatalogueWordsTheDialogAndTheMessages() {
        QVERIFY(useLanguage(QLocale(QStringLiteral("de_DE"))));
        QWidget owner;
        MemorySettingsStore store;
        frmOptions dialog(store, owner);
        const QStringList german{
            QStringLiteral("Ombrix-Optionen"),
            QStringLiteral("Bilder, die größer als der Bildschirm sind, &verkleinern"),
            QStringLiteral("Bilder &endlos wiederholen"),
            QStringLiteral("Bilder kleiner als der Bildschirm"),
            QStringLiteral("&Unverändert lassen"),
            QStringLiteral("Auf Bildschirmgröße &strecken (Vollbild)"),
            QStringLiteral("Auf Bildschirmgröße ve&rgrößern (Seitenverhältnis)"),
            QStringLiteral("Bilder automatisch &weiterschalten"),
            QStringLiteral("Anzeige&dauer: 7 Sekunden"),
            QStringLiteral("Zum Ändern klicken"),
            QStringLiteral("&OK"),
            QStringLiteral("&Abbrechen"),
        };
        QCOMPARE(dialogTexts(dialog), german);
        dialog.hscDelay->setValue(1);
        QCOMPARE(dialog.lblDelay->text(), QStringLiteral("Anzeige&dauer: 1 Sekunde"));
        QCOMPARE(shownText(kNoPicturesText), QStringLiteral("In diesem Ordner wurden keine Bilder gefunden!"));

        const std::vector<AppError> errors = sampleErrors();
        const QStringList reports{
            // The path keeps its "%2"; the fixed reason is translated, the decoder's words are not.
            QStringLiteral("Fehler 481: Ungültiges Bild: /p/a%2b.jpg (der Speicher reicht zum Dekodieren nicht aus)"),
            QStringLiteral("Fehler 481: Ungültiges Bild: /p/b.gif (a decoder's own words)"),
            QStringLiteral("Fehler 482: Film kann nicht abgespielt werden: /p/c.avi (keine reguläre Datei)"),
            QStringLiteral("Fehler 53: Datei nicht gefunden: /p/gone.jpg"),
            QStringLiteral("Fehler 70: cannot save"),
            QStringLiteral("Fehler 6: Überlauf: die Einstellung Delay enthält „99999999999“, mehr als eine "
                           "32-Bit-Ganzzahl fasst"),
        };
        for (std::size_t i = 0; i < errors.size(); ++i)
            QCOMPARE(shownError(errors[i]), reports[static_cast<qsizetype>(i)]);
    }

    void theFrenchCatalogueWordsTheDialog() {
        QVERIFY(useLanguage(QLocale(QStringLiteral("fr_FR"))));
        QWidget owner;
        MemorySettingsStore store;
        frmOptions dialog(store, owner);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Options d’Ombrix"));
        QCOMPARE(dialog.lblDelay->text(), QStringLiteral("&Durée : 7 secondes"));
        dialog.hscDelay->setValue(1);
        QCOMPARE(dialog.lblDelay->text(), QStringLiteral("&Durée : 1 seconde"));
        QCOMPARE(shownError(titledError(ErrorNumber::kFileNotFound, "/p/x.jpg")),
                 QStringLiteral("Erreur 53 : Fichier introuvable : /p/x.jpg"));
    }

    // A core text listed for the catalogues but left untranslated would stay English unnoticed.
    void everyListedCoreTextIsTranslatedInBothLanguages() {
        for (const char* name : {"de_DE", "fr_FR"}) {
            QVERIFY(useLanguage(QLocale(QString::fromLatin1(name))));
            for (const char* text : listedCoreTexts()) {
                const QString shown = text == std::string_view(kDelayLabelPattern) ? shownCount(text, 2) : shownText(text);
                const QString english = QString::fromUtf8(text).replace(QStringLiteral("%1 seconds"), QStringLiteral("2 seconds"));
                if (kSameInTranslation.count(text) == 0) QVERIFY2(shown != english, text);
            }
        }
    }
};

QTEST_MAIN(UserLanguageTest)
#include "user_language_test.moc"
