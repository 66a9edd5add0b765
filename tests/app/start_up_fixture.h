// A start of the program on a machine that passes every check: an in-memory profile, a
// scratch configuration folder and the bundled data, with the messages recorded.
#pragma once

#include <string>

#include "app/start_up.h"
#include "settings/config_session.h"
#include "settings/profile.h"
#include "settings/settings_test_support.h"
#include "text/message_box.h"

namespace yot::test {

struct StartUpFixture {
  ScratchDir config;
  MemoryProfile profile;
  ConfigSession session{profile};
  DesktopData data;
  RecordingMessageSink messages;
  StartRequest request;

  StartUpFixture() {
    request.dataDir = YOT_SOURCE_DATA_DIR "/";
    request.configDir = config.Path().string();
    request.screenHeight = 768;
    request.systemVersion = 604;
    request.lowestSystemVersion = 602;
    request.freeKb = 4'000'000;
  }
  bool Run() { return StartUp(request, session, data, messages); }
  // The first message shown, or "" when none was.
  std::string Shown() const { return messages.shown().empty() ? "" : messages.shown()[0].text; }
  // The profile's value of `key`, or "(absent)".
  std::string Stored(const char* key) { return profile.Read(key).value_or("(absent)"); }
};

}  // namespace yot::test
