/*
 * Builds the "Filetypes" page in two stages. The constructor makes only the type list, filled with
 * four default types, because drops read it at once. Build runs on the first show or on request
 * and makes every other control. Settings given before Build (the executable path, the field
 * palette, the colour watcher) are stored in members and applied when the field is made, so
 * callers may set them in any order. Each type keeps its bytes in its item's UserRole beside the
 * shown text, and a Delete key release on the list removes the selected types.
 */
#include "app/window/file_types_page.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <optional>

#include "app/list_views/file_list_views.h"
#include "app/startup/qt_texts.h"
#include "app/window/modal_dialogs.h"
#include "app/window/page_parts.h"
#include "files/display_text.h"
#include "files/file_collection.h"

namespace quenvik {

FileTypesPage::FileTypesPage(QTabWidget& tabs, ModalDialogs& dialogs) : dialogs_(dialogs) {
  setObjectName(QStringLiteral("TabSheet3"));
  tabs.addTab(this, tr("Filetypes"));
  // The type list is read by every drop; the rest, its caption too, waits until the page is
  // first shown.
  typeList_ = Place(new QListWidget(this), "lbFileTypes", 16, 88, 705, 121);
  ConfigureFileTypesList(*typeList_);
  // These defaults carry no UserRole bytes, unlike the items SetTypes adds.
  typeList_->addItems({QStringLiteral(".avi"), QStringLiteral(".mpg"), QStringLiteral(".mpeg"),
                       QStringLiteral(".wmv")});
  // The page filters the list's keys for Delete; see eventFilter.
  typeList_->installEventFilter(this);
}

void FileTypesPage::showEvent(QShowEvent* event) {
  Build();
  QWidget::showEvent(event);
}

void FileTypesPage::Build() {
  // showEvent calls this on every show; the flag makes every later call do nothing.
  if (built_) return;
  built_ = true;
  executableCaption_ = CaptionLabel(this, "Label3", tr("Executable File (mtn.exe)"), 16, 16, 123);
  typeListCaption_ = CaptionLabel(
      this, "Label5", tr("Openable file type (depending on codec installed in your system)"), 16,
      72, 310);
  executableField_ = Place(new QLineEdit(this), "txtExecutable", 16, 32, 585, 21);
  executableField_->setReadOnly(true);  // sky blue, by the window's colour scheme
  executableField_->setText(DisplayText(executable_));
  browseButton_ = Place(new QPushButton(tr("Browse"), this), "btnBrowseMTN", 608, 32, 113, 21);
  newTypeCaption_ = CaptionLabel(this, "Label7", tr("Add this file type"), 192, 220, 81);
  newTypeField_ = Place(new QLineEdit(this), "txtExtension", 288, 216, 121, 21);
  addTypeButton_ = Place(new QPushButton(tr("Add"), this), "btnAddExtension", 416, 216, 113, 21);
  Caption(executableCaption_, executableField_);
  Caption(typeListCaption_, typeList_);
  Caption(newTypeCaption_, newTypeField_);
  ChainTabOrder({executableField_, browseButton_, typeList_, newTypeField_, addTypeButton_});
  // The page's children in reading order, as screen readers list them.
  QWidget* const readingOrder[] = {executableCaption_, executableField_, browseButton_,
                                   typeListCaption_,   typeList_,        newTypeCaption_,
                                   newTypeField_,      addTypeButton_};
  // Each raise puts a control above its siblings, so after the loop they stack in the array's
  // order.
  for (QWidget* control : readingOrder) control->raise();
  // A palette and a watcher given before the field existed take effect now.
  if (fieldPalette_) executableField_->setPalette(*fieldPalette_);
  if (colourWatcher_ != nullptr) executableField_->installEventFilter(colourWatcher_);

  connect(browseButton_, &QPushButton::clicked, this, [this] { BrowseForTool(); });
  connect(addTypeButton_, &QPushButton::clicked, this,
          [this] { AddFileType(*newTypeField_, *typeList_); });
  // Controls made on a page already shown are not shown with it.
  if (isVisible()) {
    // Children made after the page became visible stay hidden until shown here.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) control->show();
  }
}

void FileTypesPage::SetExecutableText(const std::string& path) {
  executable_ = path;
  // executable_ holds the path either way; the field only mirrors it once built.
  if (built_) executableField_->setText(DisplayText(path));
}

void FileTypesPage::BrowseForTool() {
  OpenDialogRequest request;
  request.Title = tr("Please locate mtn.exe executable file");
  // Linux programs have no extension, so every file can be shown as well.
  request.Filters = {tr("Executable file (*.exe)"), tr("All files (*)")};
  request.FileName = executable_;
  // An empty optional means the dialog was cancelled, and the path stays as it was.
  if (std::optional<std::string> chosen = dialogs_.BrowseForFile(window(), request)) {
    SetExecutableText(*chosen);
  }
}

std::vector<std::string> FileTypesPage::Types() const {
  std::vector<std::string> types;
  for (int i = 0; i < typeList_->count(); ++i) {
    const QListWidgetItem* item = typeList_->item(i);
    types.push_back(TextBytes(item->text(), item->data(Qt::UserRole).toByteArray()));
  }
  return types;
}

void FileTypesPage::SetTypes(const std::vector<std::string>& types) {
  typeList_->clear();
  for (const std::string& type : types) {
    auto* item = new QListWidgetItem(DisplayText(type));
    item->setData(Qt::UserRole, QByteArray::fromStdString(type));
    typeList_->addItem(item);
  }
}

void FileTypesPage::SetExecutableFieldPalette(const QPalette& palette) {
  fieldPalette_ = palette;
  if (built_) executableField_->setPalette(palette);
}

QPalette FileTypesPage::ExecutableFieldSchemePalette() const {
  // Before Build there is no field, so the palette is asked for by the QLineEdit class name.
  return built_ ? QApplication::palette(executableField_) : QApplication::palette("QLineEdit");
}

void FileTypesPage::WatchColours(QObject* watcher) {
  colourWatcher_ = watcher;
  // If the page is not built yet, Build installs the watcher when it makes the field.
  if (built_) executableField_->installEventFilter(watcher);
}

bool FileTypesPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == typeList_ && event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Auto-repeated releases are skipped, and the event is still passed on below.
    if (!key->isAutoRepeat() && key->key() == Qt::Key_Delete) RemoveSelectedFileType(*typeList_);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quenvik
