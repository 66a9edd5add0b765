// yot scope-sim: a simulated telescope device on a pseudo-terminal or a TCP port, so that
// every telescope command can be tried without hardware.
//
//   yot scope-sim lx200|encoders|skycommander|magellan [--pty | --tcp PORT]
//
// The first line printed is the port name to give the program (a pseudo-terminal's path,
// or tcp:127.0.0.1:PORT). Lines on standard input steer the simulated telescope:
//   point RA DEC   slew to a J2000 position (hours, degrees)
//   at RA DEC      be at a J2000 position at once
//   low | high     the LX200's position precision
//   quit
#include <QTextStream>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <string>

#include "cli/commands.h"
#include "scope/scope_simulator.h"
#include "scope/serial_link.h"

namespace yot::cli {

namespace {

// Each request the device received goes to standard error, control bytes as \xNN, so that
// a user sees what the program sent.
void LogRequest(std::string_view bytes) {
  std::string line;
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127 && c != '\\') {
      line += char(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      line += buf;
    }
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

// A line of standard input; false on "quit".
bool Steer(ScopeSimulator& sim, const std::string& line) {
  std::istringstream in(line);
  std::string word;
  in >> word;
  if (word == "quit") return false;
  if (word == "point") {
    long double ra = 0, dec = 0;
    if (in >> ra >> dec && ra >= 0 && ra < 24 && dec >= -90 && dec <= 90) sim.PointAt({ra, dec});
  } else if (word == "at") {
    long double ra = 0, dec = 0;
    if (in >> ra >> dec && ra >= 0 && ra < 24 && dec >= -90 && dec <= 90) sim.PlaceAt({ra, dec});
  } else if (word == "low") {
    sim.SetHighPrecision(false);
  } else if (word == "high") {
    sim.SetHighPrecision(true);
  }
  return true;
}

int RunScopeSim(const QStringList& args) {
  QTextStream err(stderr);
  const auto device = args.size() >= 2 ? SimulatedDeviceNamed(args[1].toStdString()) : std::nullopt;
  bool tcp = false, pty = false;
  int tcpPort = 0;
  // What is wrong with the command line, said before the usage.
  QString problem;
  if (args.size() >= 2 && !device) problem = QStringLiteral("\"%1\" is not a simulated device.").arg(args[1]);
  for (int i = 2; i < args.size() && problem.isEmpty(); ++i) {
    if (args[i] == QStringLiteral("--pty")) {
      pty = true;
    } else if (args[i] == QStringLiteral("--tcp")) {
      if (i + 1 >= args.size()) {
        problem = QStringLiteral("--tcp needs a port number.");
        break;
      }
      bool ok = false;
      tcpPort = args[++i].toInt(&ok);
      tcp = true;
      if (!ok || tcpPort < 0 || tcpPort > 65535)
        problem = QStringLiteral("\"%1\" is not a TCP port (0..65535).").arg(args[i]);
    } else {
      problem = QStringLiteral("\"%1\" is not an option.").arg(args[i]);
    }
  }
  if (problem.isEmpty() && pty && tcp) problem = QStringLiteral("Give either --pty or --tcp, not both.");
  if (!device || !problem.isEmpty()) {
    if (!problem.isEmpty()) err << problem << "\n";
    err << "Usage: " << args.value(0) << " lx200|encoders|skycommander|magellan [--pty | --tcp PORT]\n"
        << "Simulates a telescope device; prints the port to give the program.\n";
    return 2;
  }

  SystemScopeClock clock;
  ScopeSimulator sim(*device);
  sim.epoch = PresentEpoch(clock);

  int listener = -1, link = -1, slave = -1;
  std::string name;
  if (tcp) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(std::uint16_t(tcpPort));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // this machine only
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener, 1) != 0) {
      err << args[0] << ": cannot listen on port " << tcpPort << "\n";
      return 1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    name = "tcp:127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
  } else {
    char path[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    if (::openpty(&link, &slave, path, &raw, nullptr) != 0) {
      err << args[0] << ": cannot open a pseudo-terminal\n";
      return 1;
    }
    // The simulator keeps the terminal's other end open, so that the device stays when the
    // program closes and opens its port.
    name = path;
  }
  std::printf("%s\n", name.c_str());
  std::fflush(stdout);

  std::string input;
  bool stdinOpen = true;
  for (;;) {
    pollfd fds[3];
    int n = 0;
    const int stdinIndex = stdinOpen ? n : -1;
    if (stdinOpen) fds[n++] = {STDIN_FILENO, POLLIN, 0};
    const int linkIndex = link >= 0 ? n : -1;
    if (link >= 0) fds[n++] = {link, POLLIN, 0};
    const int listenIndex = listener >= 0 && link < 0 ? n : -1;
    if (listenIndex >= 0) fds[n++] = {listener, POLLIN, 0};
    // The mount moves on between requests too; a quarter second is fine enough for it.
    const int ready = ::poll(fds, nfds_t(n), 250);
    if (ready < 0 && errno != EINTR) break;
    sim.Receive("", clock.SteadyMs());
    if (ready <= 0) continue;
    if (stdinIndex >= 0 && (fds[stdinIndex].revents & (POLLIN | POLLHUP))) {
      char buf[256];
      const ssize_t got = ::read(STDIN_FILENO, buf, sizeof buf);
      if (got <= 0) {
        stdinOpen = false;
      } else {
        input.append(buf, std::size_t(got));
        for (std::size_t nl; (nl = input.find('\n')) != std::string::npos;) {
          const std::string line = input.substr(0, nl);
          input.erase(0, nl + 1);
          if (!Steer(sim, line)) return 0;
        }
      }
    }
    if (listenIndex >= 0 && (fds[listenIndex].revents & POLLIN)) link = ::accept(listener, nullptr, nullptr);
    if (linkIndex >= 0 && (fds[linkIndex].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buf[256];
      const ssize_t got = ::read(link, buf, sizeof buf);
      if (got <= 0) {
        if (tcp) {
          ::close(link);
          link = -1;  // wait for the next connection
        } else if (got < 0 && errno != EAGAIN && errno != EINTR && errno != EIO) {
          break;
        }
        continue;
      }
      LogRequest(std::string_view(buf, std::size_t(got)));
      const std::string reply = sim.Receive(std::string_view(buf, std::size_t(got)), clock.SteadyMs());
      if (!reply.empty() && !WriteAll(link, reply) && tcp) {
        ::close(link);
        link = -1;
      }
    }
  }
  if (slave >= 0) ::close(slave);
  return 0;
}

}  // namespace

YOT_REGISTER_COMMAND("scope-sim", "a simulated telescope device on a pseudo-terminal or a TCP port", RunScopeSim);

}  // namespace yot::cli
