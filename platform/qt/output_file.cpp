#include "platform/qt/output_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <string>
#include <string_view>

#include "base/file_io.h"
#include "platform/qt/image_palette.h"

namespace yot::qt {

bool WriteOutputFile(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) return false;
  const QByteArray local = QFile::encodeName(path);
  return WriteFileAtomically(std::string(local.constData(), static_cast<std::size_t>(local.size())),
                             std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool SaveImageFile(const QImage& image, const QString& path, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QByteArray suffix = QFileInfo(path).suffix().toLatin1();
  const char* chosen = format != nullptr ? format : (suffix.isEmpty() ? "PNG" : suffix.constData());
  // A PNG is written with a palette where the colours allow and at zlib's fastest level
  // (quality 80): a chart is a dozen colours and mostly background, which every level
  // packs to a few tens of kilobytes, and the default form takes five times as long.
  const bool png = qstricmp(chosen, "PNG") == 0;
  if (!(png ? WithPaletteIfFewColours(image) : image).save(&buffer, chosen, png ? 80 : -1)) return false;
  buffer.close();
  return WriteOutputFile(path, bytes);
}

}  // namespace yot::qt
