#include "app/run/generate_run.h"

#include <sys/wait.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "app/run/tool_queue.h"
#include "engine/app_exec.h"
#include "engine/command_line.h"
#include "engine/exec_errors.h"
#include "engine/sheet_tool_kind.h"
#include "engine/sheet_up_to_date_check.h"
#include "engine/tool_path.h"

namespace quenvik {

namespace {

// How long one pass over rows whose sheets are up to date may hold the event loop: short
// enough for Stop and a moving bar, long enough not to repaint the list per row.
constexpr qint64 kFeedSliceMs = 20;
// The most movies one tool is handed: past this its start-up is a small share of the work,
// and a smaller list keeps the processes ending together.
constexpr std::size_t kMaxList = 16;
// The fewest a list is given while as many are left: below this a small movie's sheet costs
// less than the start of the tool that makes it.
constexpr std::size_t kMinList = 4;
// The line our tool writes (with --results) as each movie of its list is done with.
constexpr char kResultLine[] = "@result ";

}  // namespace

// The movies handed to one tool process, and how far it has come with them.
struct GenerateRun::ToolList {
  QPointer<GenerateRun> run;  // gone with its window: the tool's calls then find nothing
  std::vector<std::size_t> rows;
  std::size_t done = 0;  // rows whose result line has come
  std::string pending;   // a line not yet ended
  std::string segment;   // what it wrote about the row it is on
};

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
  // Asked before the first pass, whose time slice it would take up.
  if (Total() > 1) {
    toolIsOurs_ = toolKinds_ ? toolKinds_->IsOurs(snapshot_.tool) : SheetToolIsOurs(snapshot_.tool);
  }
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
  while (!stopRequested_ && RowsLeft() && inQueue_ < snapshot_.atOnce) {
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
    skipped = TakeOn(slice, skipped);
  }
  feeding_ = false;
  FinishIfDone();
}

bool GenerateRun::TakeOn(const QElapsedTimer& slice, bool skipped) {
  const std::size_t want = ListSize();
  std::vector<std::size_t> list;
  while (list.size() < want && RowsLeft() && !(skipped && slice.elapsed() >= kFeedSliceMs)) {
    const std::size_t index = TakeRow();
    if (PassedOverAsUpToDate(index)) {
      skipped = true;
    } else {
      list.push_back(index);
    }
  }
  if (!list.empty()) ++toolsTakenOn_;
  if (list.size() == 1) {
    QueueOne(list.front());
  } else if (!list.empty()) {
    QueueList(std::move(list));
  }
  return skipped;
}

std::size_t GenerateRun::TakeRow() {
  if (!handBack_.empty()) {
    const std::size_t index = handBack_.front();
    handBack_.pop_front();
    return index;
  }
  return next_++;
}

bool GenerateRun::PassedOverAsUpToDate(std::size_t index) {
  if (!snapshot_.options.SkipExisting) return false;
  // The same look the tool's -u would take, without the cost of starting it.
  std::vector<std::string> params;
  BuildArguments(snapshot_.options, snapshot_.rows[index].movie, params);
  if (!SheetsUpToDateForParams(params)) return false;
  ++tally_.upToDate;
  emit rowChanged(snapshot_.rows[index].id, RowEvent::kUpToDate, {});
  emit progressed(tally_.Done(), Total());
  return true;
}

std::size_t GenerateRun::ListSize() {
  const std::size_t left = snapshot_.rows.size() - next_ + handBack_.size();
  if (left < 2) return 1;
  // Another program in the tool's place is started once per movie, as it may take one only.
  if (!toolIsOurs_) return 1;
  // The first tools split what is left evenly between them, so a run that fits in them
  // starts no more tools than it has at once. Later lists are a share of what is left among
  // all the tools at once: they get shorter towards the end, so the tools end close
  // together and every core stays busy to the end.
  const int atOnce = std::max(1, snapshot_.atOnce);
  const int firstTools = atOnce - static_cast<int>(toolsTakenOn_);
  const auto shares = static_cast<std::size_t>(firstTools > 0 ? firstTools : atOnce);
  return std::clamp<std::size_t>((left + shares - 1) / shares, std::min(left, kMinList), kMaxList);
}

void GenerateRun::QueueOne(std::size_t index) {
  const RunRow& row = snapshot_.rows[index];
  QueuedTool tool;
  tool.job.SetTexts(texts_);
  tool.job.SetExeName(ToolCommandWord(toolName_));
  tool.job.SetExePath(toolFolder_);
  BuildArguments(snapshot_.options, row.movie, tool.job.ExeParams());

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
  tool.ended = [self, id, movie, index](int status, const std::string& errors) {
    if (!self) return;
    --self->inQueue_;
    const ToolResult result = ResultOf(movie, status, errors, self->stopRequested_, self->texts_);
    self->tally_.Count(result);
    if (result.outcome == ToolOutcome::kFailed) self->failureRows_.push_back(index);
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
}

void GenerateRun::QueueList(std::vector<std::size_t> rows) {
  QueuedTool tool;
  tool.job.SetTexts(texts_);
  tool.job.SetExeName(ToolCommandWord(toolName_));
  tool.job.SetExePath(toolFolder_);
  // Each movie's arguments are those it would have alone: the options are the run's, and
  // the movies follow one another where the one movie would stand.
  std::vector<std::string>& params = tool.job.ExeParams();
  BuildArguments(snapshot_.options, snapshot_.rows[rows.front()].movie, params);
  params.insert(params.end() - 1, "--results");
  for (std::size_t i = 1; i < rows.size(); ++i) {
    params.push_back(QuoteArgument(snapshot_.rows[rows[i]].movie));
  }

  auto list = std::make_shared<ToolList>();
  list->run = this;
  list->rows = std::move(rows);
  tool.started = [list] {
    GenerateRun* self = list->run;
    if (!self) return;
    ++self->tally_.started;
    emit self->rowChanged(self->snapshot_.rows[list->rows.front()].id, RowEvent::kStarted, {});
  };
  tool.failedToStart = [list](const std::string& message, int error) {
    GenerateRun* self = list->run;
    if (!self) return;
    --self->inQueue_;
    self->StopForStartFailure(message, error);
  };
  tool.wrote = [list](const std::string& text) {
    if (GenerateRun* self = list->run) self->Follow(*list, text);
  };
  tool.ended = [list](int status, const std::string&) {
    if (GenerateRun* self = list->run) self->EndList(*list, status);
  };
  tool.dropped = [list] {
    GenerateRun* self = list->run;
    if (!self) return;
    --self->inQueue_;
    self->FinishIfDone();
  };
  ++inQueue_;
  queue_.Push(std::move(tool));
}

void GenerateRun::Follow(ToolList& list, const std::string& text) {
  list.pending += text;
  std::size_t end;
  while ((end = list.pending.find('\n')) != std::string::npos) {
    const std::string line = list.pending.substr(0, end);
    list.pending.erase(0, end + 1);
    if (line.rfind(kResultLine, 0) != 0 || list.done >= list.rows.size()) {
      list.segment += line + "\n";
      continue;
    }
    const std::string rest = line.substr(sizeof kResultLine - 1);
    const std::size_t blank = rest.find(' ');
    const std::string word = blank == std::string::npos ? std::string() : rest.substr(blank + 1);
    if (std::strtoul(rest.c_str(), nullptr, 10) != list.done) continue;
    const RunRow& row = snapshot_.rows[list.rows[list.done]];
    if (word == "made") {
      ++tally_.made;
      emit rowChanged(row.id, RowEvent::kMade, {});
    } else if (word == "up-to-date") {
      ++tally_.upToDate;
      emit rowChanged(row.id, RowEvent::kUpToDate, {});
    } else {
      // The tool's own line about the movie, as when it ends with exit code 1 for it alone.
      const std::string reason = FailureLine(row.movie, list.segment, 1 << 8, texts_);
      tally_.failures.push_back(reason);
      failureRows_.push_back(list.rows[list.done]);
      emit rowChanged(row.id, RowEvent::kFailed, reason);
    }
    list.segment.clear();
    ++list.done;
    emit progressed(tally_.Done(), Total());
    if (list.done < list.rows.size()) {
      ++tally_.started;
      emit rowChanged(snapshot_.rows[list.rows[list.done]].id, RowEvent::kStarted, {});
    }
  }
}

void GenerateRun::EndList(ToolList& list, int status) {
  --inQueue_;
  list.segment += list.pending;
  list.pending.clear();
  if (list.done < list.rows.size()) {
    // It ended on the row it was making: that one gets the way it ended; the rows it had
    // not reached go to a new tool (none starts once the run is stopping).
    const RunRow& row = snapshot_.rows[list.rows[list.done]];
    ToolResult result = ResultOf(row.movie, status, list.segment, stopRequested_, texts_);
    if (result.outcome == ToolOutcome::kMade) {
      // Ended well without a word on this movie: it cannot be told to have its sheet.
      result = {ToolOutcome::kFailed, FailureLine(row.movie, list.segment, status, texts_)};
    }
    tally_.Count(result);
    if (result.outcome == ToolOutcome::kFailed) failureRows_.push_back(list.rows[list.done]);
    if (result.outcome == ToolOutcome::kStopped) {
      emit rowChanged(row.id, RowEvent::kStopped, {});
    } else {
      emit rowChanged(row.id, RowEvent::kFailed, result.reason);
    }
    handBack_.insert(handBack_.begin(),
                     list.rows.begin() + static_cast<std::ptrdiff_t>(list.done) + 1,
                     list.rows.end());
    emit progressed(tally_.Done(), Total());
  }
  Feed();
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
  if (!stopRequested_ && RowsLeft()) return;
  finished_ = true;
  // Tools at once end in any order: the failures are told in the order of the list.
  std::vector<std::size_t> order(tally_.failures.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return failureRows_[a] < failureRows_[b];
  });
  std::vector<std::string> failures;
  failures.reserve(order.size());
  for (const std::size_t i : order) failures.push_back(std::move(tally_.failures[i]));
  tally_.failures = std::move(failures);
  // A run counts as stopped when the stop left rows undone; one whose last tools were
  // done anyway has simply ended.
  tally_.stopped = stopRequested_ && (RowsLeft() || tally_.stoppedTools > 0);
  emit finished(tally_);
}

}  // namespace quenvik
