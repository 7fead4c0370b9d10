// Opening a 2048 x 12,000 sheet in the viewer (decode to pixels on the screen) against
// libjpeg-turbo's own djpeg decoding the same file. The two are run in turns, so load from
// other processes on the machine falls on both alike.
//
//   viewer_bench [runs] [sheet.jpg]
//
// Without a sheet, one like the sheet tool writes is drawn and saved to a temporary folder.
#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/viewer/form_viewer.h"
#include "app/viewer/jpeg_image_loader.h"
#include "app/viewer/sheet_view.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A grid of 4 x 28 frames of 512 x 288 with a header strip, at quality 90: smooth colour
// with grain and captions, like frames of a film.
bool DrawSheet(const QString& path, QColor tint) {
  const int w = 2048, h = 12000;
  QImage sheet(w, h, QImage::Format_RGB32);
  sheet.fill(Qt::white);
  QPainter p(&sheet);
  p.setPen(Qt::black);
  p.drawText(QRect(8, 8, w - 16, 40), Qt::AlignLeft, "File: sample movie.mkv  Size: 1.2 GiB");
  QRandomGenerator rng(7);
  for (int row = 0; row < 40; ++row) {
    for (int col = 0; col < 4; ++col) {
      const QRect frame(col * 512 + 2, 56 + row * 298, 508, 288);
      if (frame.bottom() >= h) continue;
      QLinearGradient g(frame.topLeft(), frame.bottomRight());
      g.setColorAt(0, QColor::fromHsv((row * 37 + col * 90) % 360, 160, 200));
      g.setColorAt(1, tint.darker(150 + row % 50));
      p.fillRect(frame, g);
      p.setBrush(QColor::fromHsv((row * 53) % 360, 200, 230));
      p.drawEllipse(frame.adjusted(100 + col * 10, 40, -120, -60));
      p.drawText(frame.adjusted(6, 0, 0, -6), Qt::AlignBottom | Qt::AlignLeft,
                 QString("%1:%2:%3").arg(row / 10).arg(row % 60, 2, 10, QChar('0')).arg(col * 15));
    }
  }
  p.end();
  for (int y = 0; y < h; ++y) {  // film grain
    auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const int n = static_cast<int>(rng.bounded(9)) - 4;
      const QRgb c = line[x];
      line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                     std::clamp(qBlue(c) + n, 0, 255));
    }
  }
  QImageWriter writer(path, "jpeg");
  writer.setQuality(90);
  return writer.write(sheet);
}

double RunDjpeg(const std::string& path) {
  const char* argv[] = {"djpeg", "-outfile", "/dev/null", path.c_str(), nullptr};
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
    return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  const double ms = MsSince(start);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

struct Stats {
  std::vector<double> ms;
  double Min() const { return *std::min_element(ms.begin(), ms.end()); }
  double Median() const {
    std::vector<double> s = ms;
    std::sort(s.begin(), s.end());
    return s[s.size() / 2];
  }
};

// The offscreen platform says so each time a window is raised; that is no news here.
QtMessageHandler& PreviousHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

void QuietRaise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains("does not support raise()")) return;
  if (PreviousHandler() != nullptr) PreviousHandler()(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PreviousHandler() = qInstallMessageHandler(QuietRaise);
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;

  QTemporaryDir dir;
  std::vector<std::string> sheets;
  if (argc > 2) {
    sheets = {argv[2], argv[2]};
  } else {
    for (QColor tint : {QColor(30, 60, 200), QColor(200, 80, 20)}) {
      const QString path = dir.filePath(QString("sheet%1_s.jpg").arg(sheets.size()));
      if (!DrawSheet(path, tint)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
      }
      sheets.push_back(QFile::encodeName(path).toStdString());
    }
  }
  std::printf("sheet: %s (%lld bytes)\n", sheets[0].c_str(),
              static_cast<long long>(QFileInfo(QFile::decodeName(sheets[0].c_str())).size()));

  // The first sheet a viewer opens also pays for its fresh pixel buffer.
  {
    quenvik::TFormViewer cold;
    const auto start = Clock::now();
    cold.ShowSheet(sheets[0]);
    QApplication::processEvents();  // expose and paint
    std::printf("first open, fresh viewer and buffer  %7.1f ms (with Qt's first window)\n",
                MsSince(start));
    if (!cold.isVisible()) {
      std::fprintf(stderr, "the sheet did not load\n");
      return 1;
    }
  }

  quenvik::TFormViewer viewer;
  viewer.ShowSheet(sheets[1]);
  QApplication::processEvents();  // the window is exposed: repaint() below really paints
  quenvik::JpegImageLoader loader;
  (void)loader.Load(sheets[1]);
  Stats open, decode, djpeg;
  for (int i = 0; i < runs; ++i) {
    const std::string& path = sheets[i % 2];
    auto start = Clock::now();
    viewer.ShowSheet(path);
    viewer.ImgView321()->viewport()->repaint();  // the pixels on the (offscreen) screen
    open.ms.push_back(MsSince(start));

    start = Clock::now();
    (void)loader.Load(path);
    decode.ms.push_back(MsSince(start));

    const double d = RunDjpeg(path);
    if (d < 0) {
      std::fprintf(stderr, "djpeg failed\n");
      return 1;
    }
    djpeg.ms.push_back(d);
  }
  std::printf("%d runs                               min      median\n", runs);
  std::printf("viewer ShowSheet + paint         %7.1f ms %7.1f ms\n", open.Min(), open.Median());
  std::printf("loader decode only               %7.1f ms %7.1f ms\n", decode.Min(),
              decode.Median());
  std::printf("djpeg -outfile /dev/null         %7.1f ms %7.1f ms\n", djpeg.Min(), djpeg.Median());
  std::printf("viewer / djpeg (median)          %7.2f x (target <= 1.3)\n",
              open.Median() / djpeg.Median());
  return 0;
}
