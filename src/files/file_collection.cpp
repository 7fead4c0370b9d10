#include "files/file_collection.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QStringDecoder>
#include <chrono>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "files/display_text.h"
#include "files/file_list_model.h"
#include "files/path_batch.h"
#include "files/path_rules.h"

namespace quenvik {
namespace {

// The bytes an entry stands for: those it was filled with (kept under Qt::UserRole when it
// came from the settings file) while its text still shows them, else its text encoded.
std::string EntryBytes(const QListWidgetItem& entry) {
  return TextBytes(entry.text(), entry.data(Qt::UserRole).toByteArray());
}

// Whether a file type entry names `ext` (the lower-cased extension), as the list box's
// exact search does: whole texts, letter case ignored. An empty entry (only a hand-edited
// settings file has one) names nothing, so files without an extension are never added.
bool ExtensionListed(const QListWidget& lbFileTypes, const std::string& ext) {
  if (ext.empty()) return false;
  QStringDecoder decode(QStringDecoder::System, QStringDecoder::Flag::Stateless);
  const QString shown = decode(QByteArrayView(ext.data(), static_cast<qsizetype>(ext.size())));
  const bool exact = !decode.hasError();
  for (int i = 0, n = lbFileTypes.count(); i < n; ++i) {
    const QString entry = lbFileTypes.item(i)->text();
    if (exact) {
      if (entry.compare(shown, Qt::CaseInsensitive) == 0) return true;
    } else {
      // An extension that is not text in the locale's encoding is matched on its bytes.
      if (LowerCaseAscii(EntryBytes(*lbFileTypes.item(i))) == ext) return true;
    }
  }
  return false;
}

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

void AddDroppedFile(FileListModel& model, const QListWidget& lbFileTypes,
                    const std::string& filename) {
  if (ExtensionListed(lbFileTypes, LowerCaseAscii(FileExtOf(filename)))) model.Append(filename);
}

void AddDroppedFiles(FileListModel& model, const QListWidget& lbFileTypes,
                     const PathBatch& filenames) {
  // A batch holds few distinct extensions: each is looked up in the list once.
  std::unordered_map<std::string, bool> listed;
  std::string ext;  // reused: short extensions need no allocation
  std::vector<std::string> rows;
  rows.reserve(filenames.Size());
  for (std::size_t i = 0; i < filenames.Size(); ++i) {
    const std::string_view filename = filenames[i];
    ext.assign(FileExtOf(filename));
    for (char& c : ext) c = AsciiLower(c);
    auto it = listed.find(ext);
    if (it == listed.end()) it = listed.emplace(ext, ExtensionListed(lbFileTypes, ext)).first;
    if (it->second) rows.emplace_back(filename);
  }
  model.AppendRows(std::move(rows));
}

bool FileTypeListed(const QListWidget& lbFileTypes, const std::string& filename) {
  return ExtensionListed(lbFileTypes, LowerCaseAscii(FileExtOf(filename)));
}

void RemoveSelectedFiles(QAbstractItemView& lvFiles, FileListModel& model) {
  const QItemSelectionModel* selection = lvFiles.selectionModel();
  if (selection == nullptr) return;
  std::vector<int> rows;
  for (const QItemSelectionRange& range : selection->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  }
  model.RemoveRows(std::move(rows));
}

void RemoveSelectedFileType(QListWidget& lbFileTypes) {
  const QList<QListWidgetItem*> selected = lbFileTypes.selectedItems();
  if (selected.isEmpty()) return;
  delete lbFileTypes.takeItem(lbFileTypes.row(selected.front()));
  // The view selects the next entry by itself; like the platform's list box, leave none
  // selected, so a second Delete does not take another entry.
  lbFileTypes.clearSelection();
}

void AddFileType(QLineEdit& txtExtension, QListWidget& lbFileTypes) {
  // "Add" with nothing typed would add a lone "." that names no useful type: nothing.
  if (txtExtension.text().isEmpty()) return;
  if (!txtExtension.text().startsWith(QLatin1Char('.'))) {
    txtExtension.setText(QLatin1Char('.') + txtExtension.text());
  }
  lbFileTypes.addItem(txtExtension.text());
  txtExtension.clear();
}

void DropEventPump::AfterFile() {
  const long long now = NowNs();
  if (lastPumpNs_ != 0 && now - lastPumpNs_ < sliceNs_) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  lastPumpNs_ = NowNs();
}

}  // namespace quenvik
