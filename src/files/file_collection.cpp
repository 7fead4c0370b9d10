#include "files/file_collection.h"

#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QStringDecoder>
#include <chrono>
#include <cstdint>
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

// Whether extensions are listed, each looked up in the list once: a batch holds few
// distinct ones, kept in a short list of numbers; a folder of numbered extensions (".001",
// ".002" ...) goes on in a hash table.
class ExtensionAnswers {
 public:
  explicit ExtensionAnswers(const QListWidget& lbFileTypes) : types_(lbFileTypes) {}

  bool Listed(std::string_view ext) {
    // The usual extension of up to 8 bytes is compared as one number (zero bytes fill it
    // up, which no file name holds).
    if (ext.size() <= sizeof(std::uint64_t)) {
      std::uint64_t packed = 0;
      for (std::size_t i = 0; i < ext.size(); ++i) {
        packed |= std::uint64_t{static_cast<unsigned char>(AsciiLower(ext[i]))} << (8 * i);
      }
      for (const Answer& known : firstSeen_) {
        if (known.packed == packed) return known.listed;
      }
      if (firstSeen_.size() < kFirstSeen) {
        firstSeen_.push_back({packed, LookedUp(ext)});
        return firstSeen_.back().listed;
      }
    }
    return LookedUp(ext);
  }

 private:
  struct Answer {
    std::uint64_t packed;
    bool listed;
  };
  static constexpr std::size_t kFirstSeen = 16;

  bool LookedUp(std::string_view ext) {
    key_.assign(ext);  // reused: no allocation per file
    for (char& c : key_) c = AsciiLower(c);
    if (const auto it = more_.find(key_); it != more_.end()) return it->second;
    return more_.emplace(key_, ExtensionListed(types_, key_)).first->second;
  }

  const QListWidget& types_;
  std::vector<Answer> firstSeen_;
  std::string key_;
  std::unordered_map<std::string, bool> more_;
};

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
  ExtensionAnswers answers(lbFileTypes);
  // Indices, not views: a batch's worth stays in memory the heap already has.
  std::vector<std::uint32_t> rows;
  rows.reserve(filenames.Size());
  for (std::size_t i = 0; i < filenames.Size(); ++i) {
    if (answers.Listed(FileExtOf(filenames[i]))) rows.push_back(static_cast<std::uint32_t>(i));
  }
  model.AppendRows(filenames, rows);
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
