// The telescope's byte links on Qt: a serial port (8 data bits, no parity, one stop bit)
// and a TCP socket for network bridges. A read waits on the device for the remaining
// time of its time-out, so the processor rests while the telescope thinks.
#pragma once

#include <QByteArray>
#include <QSerialPort>
#include <QTcpSocket>

#include <memory>
#include <string>

#include "scope/serial_link.h"
#include "scope/scope_ports.h"

namespace yot::qt {

class SerialPortLink : public ByteLink {
public:
  // Opens the device at the baud rate; Ok() tells whether it worked.
  SerialPortLink(const QString& device, int baud);
  bool Ok() const { return port_.isOpen(); }
  bool Write(std::string_view bytes) override;
  std::optional<std::uint8_t> ReadByte(int timeoutMs) override;
  void FlushInput() override;
  void ClearError() override;
  void Close() override;

private:
  QSerialPort port_;
  QByteArray buffer_;
};

class TcpLink : public ByteLink {
public:
  // Connects within connectTimeoutMs; Ok() tells whether it worked.
  TcpLink(const QString& host, int port, int connectTimeoutMs);
  bool Ok() const { return socket_.state() == QAbstractSocket::ConnectedState; }
  bool Write(std::string_view bytes) override;
  std::optional<std::uint8_t> ReadByte(int timeoutMs) override;
  void FlushInput() override;
  void Close() override;

private:
  QTcpSocket socket_;
  QByteArray buffer_;
};

// Opens the link a port name stands for; nothing when it cannot be opened. Over TCP the
// connection begins with the LX200's ACK byte, answered by one letter of the mount mode
// ("A", "P" or "L") or by nothing within the time-out; both are accepted before the
// first query.
std::unique_ptr<ByteLink> OpenScopeLink(const PortAddress& address, int baud, ScopeClock& clock);

}  // namespace yot::qt
