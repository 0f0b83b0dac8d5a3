// Feeds arbitrary bytes to the app configuration reader as
// "QFBase/AppConfig.xml" and reads every identity it offers.
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"
#include "platform/QFBaseManagement.h"

namespace fuzz {

int fuzzAppConfig(const std::uint8_t* data, std::size_t size) {
    // Static, so one folder serves the whole run and each input overwrites the same file.
    static const FuzzFolder resources("appconfig");
    engine::Log::setConsole(false);
    // Set on every call, since another target run in the same process points the root at its own
    // folder.
    engine::FileUtils::getInstance().setResourceRoot(resources.path().string());
    // Must come before parseGameConfig, which is to read this input and not the previous one.
    resources.write(QFBaseManagement::kConfigFile, asText(data, size));

    QFBaseManagement* base = QFBaseManagement::getInstance();
    base->parseGameConfig();
    for (const std::string* field :
         {&base->getAppID(), &base->getAppName(), &base->getVersionID(), &base->getAdSettingKey(),
          &base->getPubCenterAppID(), &base->getPubCenterUnitID(), &base->getAdMobBannerID(),
          &base->getAdMobInterID()})
        QFBaseManagement::URLEncode(*field);
    // Dropped after the last getter so that no field parsed from this input carries over to the
    // next.
    QFBaseManagement::destroyInstance();
    return 0;
}

}  // namespace fuzz
