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
#include <string>
#include <utility>
#include <vector>

#include "app/qt_texts.h"
#include "app/run_report.h"
#include "app/translations.h"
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
  const QString generate = f.Controls().Button1->text();
  const std::vector<Case> cases = {
      {f.Controls().PageControl1->tabText(1), "Settings", "Einstellungen", "Réglages"},
      {generate, "Generate", "Erstellen", "Générer"},
      {f.Controls().Label2->text(), "Columns", "Spalten", "Colonnes"},
      {f.Controls().chkTimestamp->text(), "Timestamp", "Zeitstempel", "Horodatage"},
      {f.Controls().btnBrowseMTN->text(), "Browse", "Durchsuchen", "Parcourir"},
      {f.FileList->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "Filename",
       "Dateiname", "Nom du fichier"},
      // The screen reader hears the caption in the same language.
      {f.Controls().tbColumns->accessibleName(), "Columns", "Spalten", "Colonnes"},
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
  for (QWidget* page : {f.Controls().TabSheet1, f.Controls().TabSheet2, f.Controls().TabSheet3}) {
    f.Controls().PageControl1->setCurrentWidget(page);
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
