// The window in the user's language: run once per language by CTest with LANG set (en,
// de, fr). Texts are found by their English source; none may be cut by the fixed layout.
#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRect>
#include <QSlider>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/startup/qt_texts.h"
#include "app/startup/translations.h"
#include "app/window/run_report.h"
#include "engine/tool_failures.h"
#include "files/file_list_model.h"
#include "form_fixture.h"

namespace quenvik::test {
namespace {

class TranslationTest : public FormTest {
 protected:
  static void SetUpTestSuite() {
    InstallTranslations(*QCoreApplication::instance(), QUENVIK_BIN_DIR "/");
  }
  // The expected text for the language the environment names.
  static QString For(const char* en, const char* de, const char* fr) {
    switch (QLocale().language()) {
      case QLocale::German:
        return QString::fromUtf8(de);
      case QLocale::French:
        return QString::fromUtf8(fr);
      default:
        return QString::fromUtf8(en);
    }
  }
};

TEST_F(TranslationTest, CaptionsAreInTheUsersLanguage) {
  TForm1& f = Form();
  struct Case {
    QString shown;
    const char *en, *de, *fr;
  };
  const QString generate = Probe(f).Controls().Button1->text();
  const std::vector<Case> cases = {
      {Probe(f).Controls().PageControl1->tabText(1), "Settings", "Einstellungen", "Réglages"},
      {generate, "Generate", "Erstellen", "Générer"},
      {Probe(f).Controls().Label2->text(), "Columns", "Spalten", "Colonnes"},
      {Probe(f).Controls().chkTimestamp->text(), "Timestamp", "Zeitstempel", "Horodatage"},
      {Probe(f).Controls().btnBrowseMTN->text(), "Browse", "Durchsuchen", "Parcourir"},
      {Probe(f).FileList().headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Filename",
       "Dateiname", "Nom du fichier"},
      // The screen reader hears the caption in the same language.
      {Probe(f).Controls().tbColumns->accessibleName(), "Columns", "Spalten", "Colonnes"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shown, For(c.en, c.de, c.fr)) << c.en;
}

TEST_F(TranslationTest, MessagesOfThePartsWithoutQtAndQtsOwnTextsAreTranslated) {
  // A reason worded by the engine, then the end-of-run message around it.
  const ToolResult result = ResultOf("/m/a.avi", 1 << 8, "", false, TranslatedTexts());
  EXPECT_EQ(QString::fromStdString(result.reason),
            For("/m/a.avi: the sheet tool ended with exit code 1",
                "/m/a.avi: das Übersichtsprogramm endete mit Exit-Code 1",
                "/m/a.avi: l’outil de planches s’est terminé avec le code 1"));
  RunTally tally;
  tally.rows = tally.started = 40;
  tally.failures.assign(12, result.reason);
  const QString message = RunReport::EndMessage(tally);
  EXPECT_EQ(message.section(QLatin1Char('\n'), 0, 0),
            For("12 of 40 movies got no sheet:", "12 von 40 Filmen bekamen keine Übersicht:",
                "12 films sur 40 n’ont pas de planche :"));
  EXPECT_EQ(message.section(QLatin1Char('\n'), -1),
            For("and 2 more", "und 2 weitere", "et 2 de plus"));
  // Qt's catalogue, for the standard buttons of Qt's own dialogs.
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
            For("Cancel", "Abbrechen", "Annuler"));
}

// Counts in the end message agree with their words in every language ("1 von 2 Filmen
// bekam", "1 film sur 2 n'a"), and the tool's reasons are shown in the user's language.
TEST_F(TranslationTest, EndMessageCountsAndTheToolsReasonsAreInTheUsersLanguage) {
  const auto tally = [](int rows, int made, int failed, bool stopped) {
    RunTally t;
    t.rows = rows;
    t.started = made + failed;
    t.made = made;
    t.failures.assign(static_cast<std::size_t>(failed), "/m/a.avi: empty file");
    t.stopped = stopped;
    return t;
  };
  struct Case {
    RunTally tally;
    const char *en, *de, *fr;
  };
  const Case cases[] = {
      {tally(2, 1, 1, false), "1 of 2 movies got no sheet:",
       "1 von 2 Filmen bekam keine Übersicht:", "1 film sur 2 n’a pas de planche :"},
      {tally(2, 0, 2, false), "2 of 2 movies got no sheet:",
       "2 von 2 Filmen bekamen keine Übersicht:", "2 films sur 2 n’ont pas de planche :"},
      {tally(1, 0, 1, false), "1 of 1 movie got no sheet:", "1 von 1 Film bekam keine Übersicht:",
       "1 film sur 1 n’a pas de planche :"},
      {tally(20, 1, 0, true), "Stopped after 1 of 20 movies: 1 made.",
       "Angehalten nach 1 von 20 Filmen: 1 erstellt.", "Arrêté après 1 film sur 20 : 1 faite."},
      {tally(20, 3, 0, true), "Stopped after 3 of 20 movies: 3 made.",
       "Angehalten nach 3 von 20 Filmen: 3 erstellt.", "Arrêté après 3 films sur 20 : 3 faites."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunReport::EndMessage(c.tally).section(QLatin1Char('\n'), 0, 0),
              For(c.en, c.de, c.fr));
  }
  EXPECT_EQ(RunReport::EndMessage(tally(11, 0, 11, false)).section(QLatin1Char('\n'), -1),
            For("and 1 more", "und 1 weiterer", "et 1 de plus"));

  // The tool's words, as it writes them, for movies that got no sheet; words it may write
  // that the window does not know stay as they are.
  struct Reason {
    const char* tool;
    const char *en, *de, *fr;
  };
  const Reason reasons[] = {
      {"not a movie, or damaged (invalid data)", "not a movie, or damaged (invalid data)",
       "kein Film oder beschädigt (ungültige Daten)",
       "pas un film, ou endommagé (données invalides)"},
      {"cannot open: Permission denied", "cannot open: Permission denied",
       "kann nicht geöffnet werden: Keine Berechtigung",
       "ouverture impossible : Permission refusée"},
      {"the movie ends early (cut off): no picture after 0:41:07",
       "the movie ends early (cut off): no picture after 0:41:07",
       "der Film endet zu früh (abgeschnitten): kein Bild nach 0:41:07",
       "le film s’arrête trop tôt (tronqué) : aucune image après 0:41:07"},
      {"a reason from a newer tool", "a reason from a newer tool", "a reason from a newer tool",
       "a reason from a newer tool"},
  };
  for (const Reason& r : reasons) {
    const ToolResult result = ResultOf(
        "/m/a.avi", 1 << 8, std::string("/m/a.avi: ") + r.tool + "\n", false, TranslatedTexts());
    EXPECT_EQ(QString::fromStdString(result.reason),
              QStringLiteral("/m/a.avi: ") + For(r.en, r.de, r.fr));
  }
}

// The part of a control that shows something: a caption's or box's text as drawn (a
// value label's right-aligned text at its widest value), else the whole control.
QRect Drawn(QWidget* w, const QString& widestValue) {
  const QFontMetrics metrics(w->font());
  QStyle* style = w->style();
  const QRect box = w->geometry();
  if (auto* label = qobject_cast<QLabel*>(w)) {
    const bool right = (label->alignment() & Qt::AlignRight) != 0;
    const int width = metrics.horizontalAdvance(right ? widestValue : label->text());
    return right ? QRect(box.right() + 1 - width, box.top(), width, box.height())
                 : QRect(box.left(), box.top(), width, box.height());
  }
  if (auto* check = qobject_cast<QCheckBox*>(w)) {
    return {box.left(), box.top(),
            style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w) +
                metrics.horizontalAdvance(check->text()),
            box.height()};
  }
  if (auto* button = qobject_cast<QPushButton*>(w)) {
    const int width = metrics.horizontalAdvance(button->text()) +
                      2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
    return {box.center().x() - width / 2, box.top(), width, box.height()};
  }
  return box;
}

// Every text on the fixed pages fits its place: a box or button shows its whole text,
// and nothing drawn runs into another control's drawing or past the page.
TEST_F(TranslationTest, NoTextIsCutByTheFixedLayout) {
  TForm1& f = Form();
  f.show();
  // The widest value each value label shows (the sliders at their ends).
  for (QSlider* slider : f.findChildren<QSlider*>()) slider->setValue(slider->maximum());
  for (QWidget* page : {Probe(f).Controls().TabSheet1, Probe(f).Controls().TabSheet2,
                        Probe(f).Controls().TabSheet3}) {
    Probe(f).Controls().PageControl1->setCurrentWidget(page);
    QCoreApplication::processEvents();
    std::vector<std::pair<QWidget*, QRect>> drawn;
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (w->isWindow()) continue;
      auto* label = qobject_cast<QLabel*>(w);
      drawn.emplace_back(w, Drawn(w, label != nullptr ? label->text() : QString()));
    }
    for (const auto& [w, rect] : drawn) {
      const std::string name = w->objectName().toStdString();
      if (qobject_cast<QLabel*>(w) == nullptr) {
        EXPECT_LE(rect.width(), w->width())
            << name << ": " << w->property("text").toString().toStdString();
      }
      EXPECT_LE(rect.right(), page->width() - 1) << name;
      for (const auto& [other, otherRect] : drawn) {
        if (other == w) continue;
        EXPECT_FALSE(rect.intersects(otherRect))
            << name << " runs into " << other->objectName().toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace quenvik::test
