// The program's image and document outputs, written as every file it writes is: to a
// temporary file beside the target, synced, then renamed over it (WriteFileAtomically),
// so that a full disk or a read-only folder leaves the old file as it was and no
// temporary file behind.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace yot::qt {

// Writes bytes to path; false on any failure.
bool WriteOutputFile(const QString& path, const QByteArray& bytes);

// Encodes image in format ("PNG", or the one path's suffix names when format is null)
// and writes it to path; false when it cannot be encoded or written.
bool SaveImageFile(const QImage& image, const QString& path, const char* format = nullptr);

}  // namespace yot::qt
