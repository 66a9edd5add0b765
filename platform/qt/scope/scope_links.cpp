/*
 * Carries bytes between the telescope code and a serial port or a TCP socket by blocking calls
 * with time-outs. Both links take in whatever the device has delivered at once and hand it out
 * byte by byte, so a read waits only when nothing is left over. OpenScopeLink chooses the link by
 * the address and gives the caller an open one to own, or null.
 */
#include "platform/qt/scope/scope_links.h"

#include <QCoreApplication>

namespace yot::qt {

SerialPortLink::SerialPortLink(const QString& device, int baud) {
  port_.setPortName(device);
  if (!port_.open(QIODevice::ReadWrite)) return;
  const bool set = port_.setBaudRate(baud) && port_.setDataBits(QSerialPort::Data8) &&
                   port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop) &&
                   port_.setFlowControl(QSerialPort::NoFlowControl);
  // A port that refuses any one setting is closed again, so that Ok(), which looks only at whether
  // the port is open, reports this failure too.
  if (!set) port_.close();
}

bool SerialPortLink::Write(std::string_view bytes) {
  if (!port_.isOpen()) return false;
  const qint64 n = port_.write(bytes.data(), qint64(bytes.size()));
  // The bytes leave before the reply is awaited; a serial port drains quickly.
  port_.waitForBytesWritten(1000);
  return n == qint64(bytes.size());
}

std::optional<std::uint8_t> SerialPortLink::ReadByte(int timeoutMs) {
  if (buffer_.isEmpty() && port_.isOpen()) {
    buffer_ = port_.readAll();
    // A time-out of 0 only polls. If three bytes arrive together, this call keeps all three and
    // the next two calls are served without waiting.
    if (buffer_.isEmpty() && timeoutMs > 0 && port_.waitForReadyRead(timeoutMs)) buffer_ = port_.readAll();
  }
  if (buffer_.isEmpty()) return std::nullopt;
  const auto byte = std::uint8_t(buffer_.front());
  buffer_.remove(0, 1);
  return byte;
}

void SerialPortLink::FlushInput() {
  buffer_.clear();
  if (!port_.isOpen()) return;
  port_.clear(QSerialPort::Input);
  port_.readAll();
}

void SerialPortLink::ClearError() {
  // A time-out is the ordinary end of a read without a reply, so it is left alone.
  if (port_.error() != QSerialPort::NoError && port_.error() != QSerialPort::TimeoutError) port_.clearError();
}

void SerialPortLink::Close() {
  if (port_.isOpen()) port_.close();
}

TcpLink::TcpLink(const QString& host, int port, int connectTimeoutMs) {
  socket_.connectToHost(host, quint16(port));
  socket_.waitForConnected(connectTimeoutMs);
}

bool TcpLink::Write(std::string_view bytes) {
  if (!Ok()) return false;
  const qint64 n = socket_.write(bytes.data(), qint64(bytes.size()));
  socket_.waitForBytesWritten(1000);
  return n == qint64(bytes.size());
}

std::optional<std::uint8_t> TcpLink::ReadByte(int timeoutMs) {
  if (buffer_.isEmpty()) {
    buffer_ = socket_.readAll();
    // Ok() guards only the wait: bytes received before the connection ended are still handed out.
    if (buffer_.isEmpty() && timeoutMs > 0 && Ok() && socket_.waitForReadyRead(timeoutMs)) buffer_ = socket_.readAll();
  }
  if (buffer_.isEmpty()) return std::nullopt;
  const auto byte = std::uint8_t(buffer_.front());
  buffer_.remove(0, 1);
  return byte;
}

void TcpLink::FlushInput() {
  buffer_.clear();
  socket_.readAll();
}

void TcpLink::Close() {
  socket_.abort();
}

std::unique_ptr<ByteLink> OpenScopeLink(const PortAddress& address, int baud, ScopeClock& clock) {
  if (!address.tcp) {
    auto link = std::make_unique<SerialPortLink>(QString::fromStdString(address.device), baud);
    if (!link->Ok()) return nullptr;
    return link;
  }
  auto link = std::make_unique<TcpLink>(QString::fromStdString(address.host), address.port, 3000);
  if (!link->Ok()) return nullptr;
  SerialLink serial(*link, clock);
  serial.SendText(std::string_view(&kLx200Ack, 1));
  // "A", "P" or "L" (or no answer at all): the bridge is awake.
  const auto mode = serial.ReadByte(1000);
  // Any other byte may begin a longer text, whose rest would be read as the reply to the first
  // query.
  if (mode && *mode != 'A' && *mode != 'P' && *mode != 'L') serial.FlushInput();
  return link;
}

}  // namespace yot::qt
