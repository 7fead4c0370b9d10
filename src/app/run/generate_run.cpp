#include "app/run/generate_run.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <cerrno>
#include <utility>

#include "app/run/tool_queue.h"
#include "engine/app_exec.h"
#include "engine/exec_errors.h"
#include "engine/sheet_up_to_date_check.h"
#include "engine/tool_path.h"

namespace quenvik {

namespace {

// How long one pass over rows whose sheets are up to date may hold the event loop: short
// enough for Stop and a moving bar, long enough not to repaint the list per row.
constexpr qint64 kFeedSliceMs = 20;

}  // namespace

GenerateRun::GenerateRun(RunSnapshot snapshot, ToolQueue& queue, const TextTranslator& texts,
                         QObject* parent)
    : QObject(parent), snapshot_(std::move(snapshot)), queue_(queue), texts_(texts) {
  SplitToolPath(snapshot_.tool, toolName_, toolFolder_);
}

// The queue may still hold tools of a run that goes with its window: their calls find
// the run gone (they hold it by QPointer), and the queue ends them when it goes.
GenerateRun::~GenerateRun() = default;

QString GenerateRun::StartCause(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return tr("permission denied");
    case ENOENT:
      return tr("no such file");
    case ENOTDIR:
      return tr("a part of its path is not a folder");
    case ENOEXEC:
      return tr("not a program this system can run");
    case 0:
      return tr("unknown cause");
    default:
      return QString::fromLocal8Bit(SystemErrorText(error));
  }
}

void GenerateRun::Start() {
  tally_.rows = Total();
  queue_.SetBound(snapshot_.atOnce);
  emit started(Total());
  emit progressed(0, Total());
  Feed();
}

void GenerateRun::Stop() {
  if (finished_ || stopRequested_) return;
  stopRequested_ = true;
  emit stopping();
  queue_.Stop();
  FinishIfDone();
}

void GenerateRun::Feed() {
  if (feeding_) return;
  feeding_ = true;
  QElapsedTimer slice;
  slice.start();
  bool skipped = false;  // this pass has passed over an up-to-date row
  while (!stopRequested_ && next_ < snapshot_.rows.size() && inQueue_ < snapshot_.atOnce) {
    // Only passing over up-to-date rows can take long here: tools are bounded in number.
    if (skipped && slice.elapsed() >= kFeedSliceMs) {
      // The rest comes from the event loop, after the window has had its turn.
      if (!feedPending_) {
        feedPending_ = true;
        QTimer::singleShot(0, this, [this] {
          feedPending_ = false;
          Feed();
        });
      }
      break;
    }
    skipped = !Queue(next_++);
  }
  feeding_ = false;
  FinishIfDone();
}

bool GenerateRun::Queue(std::size_t index) {
  const RunRow& row = snapshot_.rows[index];
  QueuedTool tool;
  tool.job.SetTexts(texts_);
  tool.job.SetExeName(ToolCommandWord(toolName_));
  tool.job.SetExePath(toolFolder_);
  BuildArguments(snapshot_.options, row.movie, tool.job.ExeParams());
  // The same look the tool's -u would take, without the cost of starting it.
  if (snapshot_.options.SkipExisting && SheetsUpToDateForParams(tool.job.ExeParams())) {
    ++tally_.upToDate;
    emit rowChanged(row.id, RowEvent::kUpToDate, {});
    emit progressed(tally_.Done(), Total());
    return false;
  }

  const QPointer<GenerateRun> self(this);
  const std::uint64_t id = row.id;
  const std::string movie = row.movie;
  tool.started = [self, id] {
    if (!self) return;
    ++self->tally_.started;
    emit self->rowChanged(id, RowEvent::kStarted, {});
  };
  tool.failedToStart = [self](const std::string& message, int error) {
    if (!self) return;
    --self->inQueue_;
    self->StopForStartFailure(message, error);
  };
  tool.ended = [self, id, movie](int status, const std::string& errors) {
    if (!self) return;
    --self->inQueue_;
    const ToolResult result = ResultOf(movie, status, errors, self->stopRequested_, self->texts_);
    self->tally_.Count(result);
    switch (result.outcome) {
      case ToolOutcome::kMade:
        emit self->rowChanged(id, RowEvent::kMade, {});
        break;
      case ToolOutcome::kFailed:
      case ToolOutcome::kNotStarted:
        emit self->rowChanged(id, RowEvent::kFailed, result.reason);
        break;
      case ToolOutcome::kStopped:
        emit self->rowChanged(id, RowEvent::kStopped, {});
        break;
    }
    emit self->progressed(self->tally_.Done(), self->Total());
    self->Feed();
  };
  tool.dropped = [self] {
    if (!self) return;
    --self->inQueue_;
    self->FinishIfDone();
  };
  ++inQueue_;
  queue_.Push(std::move(tool));
  return true;
}

void GenerateRun::StopForStartFailure(const std::string& message, int error) {
  // One message for the run, whichever row met it first: every other row would meet the
  // same. It names the file and the cause in plain words; the launcher's own words only
  // where they say the same.
  if (startFailure_.isEmpty()) {
    const QString cause = error != 0 ? StartCause(error) : QString::fromStdString(message);
    startFailure_ = tr("The sheet tool %1 cannot be started: %2.")
                        .arg(QString::fromLocal8Bit(snapshot_.tool), cause);
  }
  Stop();
  FinishIfDone();
}

void GenerateRun::FinishIfDone() {
  if (finished_ || feeding_ || inQueue_ > 0) return;
  if (!stopRequested_ && next_ < snapshot_.rows.size()) return;
  finished_ = true;
  // A run counts as stopped when the stop left rows undone; one whose last tools were
  // done anyway has simply ended.
  tally_.stopped = stopRequested_ && (next_ < snapshot_.rows.size() || tally_.stoppedTools > 0);
  emit finished(tally_);
}

}  // namespace quenvik
