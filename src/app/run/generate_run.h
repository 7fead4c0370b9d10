// One "Generate": the sheet tool for every movie of a snapshot of the list, through the
// tool queue, reported as per-row events into one tally. Nothing here waits: the run
// moves on from the event loop as tools end, so the windows stay responsive throughout.
#pragma once

#include <QObject>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/user_text.h"
#include "engine/thumbnail_options.h"
#include "engine/tool_failures.h"

class QElapsedTimer;

namespace quenvik {

class SheetToolKinds;
class ToolQueue;

// One movie of a run, and the list row it came from (found again by its id, however the
// list changed since).
struct RunRow {
  std::uint64_t id = 0;
  std::string movie;  // full path
};

// Everything a run works from, taken when Generate is pressed.
struct RunSnapshot {
  std::string tool;          // the sheet tool's full path
  ThumbnailOptions options;  // the "Settings" page, FontFile looked up
  std::vector<RunRow> rows;
  int atOnce = 1;  // tools running at a time: 1 waits for each, more start them together
};

// What happened to one row.
enum class RowEvent {
  kStarted,   // its tool started
  kMade,      // its tool ended well
  kUpToDate,  // its sheet was up to date: no tool was started
  kFailed,    // its tool ended badly (the reason comes with it)
  kStopped,   // the stop ended its tool
};

class GenerateRun : public QObject {
  Q_OBJECT
 public:
  // `queue` must outlive the run; the run sets its bound. `texts` words the failures.
  GenerateRun(RunSnapshot snapshot, ToolQueue& queue, const TextTranslator& texts,
              QObject* parent = nullptr);
  ~GenerateRun() override;

  // Whether the tool is ours is asked through `kinds` (which must outlive the run), so a
  // window that keeps one asks once for a tool that stays the same; by default, at each run.
  void AskToolKindThrough(SheetToolKinds& kinds) { toolKinds_ = &kinds; }
  // Emits started, then starts the first tools; the rest follows from the event loop.
  // An empty run (or one whose sheets are all up to date) may finish before it returns.
  void Start();
  // No further tool starts, the running ones are ended (SIGTERM, SIGKILL after the queue's
  // grace period); finished follows once the last one has ended. Nothing once finished.
  void Stop();

  bool StopRequested() const { return stopRequested_; }
  bool Finished() const { return finished_; }
  int Total() const { return static_cast<int>(snapshot_.rows.size()); }
  const RunTally& Tally() const { return tally_; }
  const RunSnapshot& Snapshot() const { return snapshot_; }
  // The message of a tool that could not be started, which stopped the run; empty when
  // none: "The sheet tool /opt/mtn cannot be started: permission denied."
  const QString& StartFailure() const { return startFailure_; }

  // The plain words for why a program file could not be started, from its errno.
  static QString StartCause(int error);

 signals:
  void started(int total);
  void rowChanged(std::uint64_t id, quenvik::RowEvent event, const std::string& reason);
  // Rows dealt with (made, up to date or failed) of the total.
  void progressed(int done, int total);
  // A stop was asked for: the run ends once its running tools have.
  void stopping();
  // The last tool has ended; nothing more happens.
  void finished(const quenvik::RunTally& tally);

 private:
  struct ToolList;

  void Feed();
  // Takes on the next rows: those up to date are dealt with at once, the others handed to
  // one tool (several of them when the tool is ours). True when it passed over a row.
  bool TakeOn(const QElapsedTimer& slice, bool skipped);
  bool RowsLeft() const { return next_ < snapshot_.rows.size() || !handBack_.empty(); }
  std::size_t TakeRow();
  bool PassedOverAsUpToDate(std::size_t index);
  std::size_t ListSize();
  void QueueOne(std::size_t index);
  void QueueList(std::vector<std::size_t> rows);
  void Follow(ToolList& list, const std::string& text);
  void EndList(ToolList& list, int status);
  void FinishIfDone();
  void StopForStartFailure(const std::string& message, int error);

  RunSnapshot snapshot_;
  ToolQueue& queue_;
  const TextTranslator& texts_;
  std::string toolName_;
  std::string toolFolder_;
  RunTally tally_;
  QString startFailure_;
  std::size_t next_ = 0;  // the first row not yet taken on
  // Rows of a tool that ended before it reached them: taken on again before next_.
  std::deque<std::size_t> handBack_;
  SheetToolKinds* toolKinds_ = nullptr;
  bool toolIsOurs_ = false;               // asked once at the start of a run of several movies
  int inQueue_ = 0;                       // this run's tools queued or running
  std::vector<std::size_t> failureRows_;  // the row of each of the tally's failures
  std::size_t toolsTakenOn_ = 0;          // tools (lists or single movies) queued so far
  bool feeding_ = false;
  bool feedPending_ = false;
  bool stopRequested_ = false;
  bool finished_ = false;
};

}  // namespace quenvik
