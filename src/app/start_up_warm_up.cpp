#include "app/start_up_warm_up.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include "window/fonts.h"

namespace skeda {

namespace {

// Writing and reading a PNG asks every image format plugin whether it serves the format.
void LoadImagePlugins() {
  QByteArray png;
  QBuffer written(&png);
  written.open(QIODevice::WriteOnly);
  QImageWriter(&written, "png").write(QImage(1, 1, QImage::Format_ARGB32));
  QBuffer read(&png);
  read.open(QIODevice::ReadOnly);
  QImageReader(&read, "png").read();
}

}  // namespace

StartUpWarmUp::StartUpWarmUp()
    : second_([] {
        QDBusConnection::sessionBus();
        LoadImagePlugins();
      }) {
  // Font engines belong to the thread that loads them, so these are loaded here.
  InstalledFontFamilies();
  NameApplicationFontFamily();
  const QFontMetrics dialog(DialogFont());
  dialog.height();
  // The captions' Latin text has an engine of its own.
  dialog.horizontalAdvance(QStringLiteral("Aa"));
  QFontMetrics(CourierFont()).height();
}

StartUpWarmUp::~StartUpWarmUp() {
  second_.join();
}

}  // namespace skeda
