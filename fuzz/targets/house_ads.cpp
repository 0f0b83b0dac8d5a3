// Feeds arbitrary bytes to the house-ad and sharing readers: the first byte
// picks the ad configuration, the ad server's answer, the picture cache
// index or a share-text file; the rest is the text.
#include <string>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "fuzz/support/FuzzFolder.h"
#include "fuzz/support/FuzzTargets.h"
#include "platform/QFAdsControl.h"
#include "platform/QFRecommendControl.h"
#include "platform/SocialShareBase.h"

namespace fuzz {

int fuzzHouseAds(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const FuzzFolder folder("houseads");
    engine::Log::setConsole(false);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setWritablePath(folder.withSlash());
    files.setResourceRoot(folder.path().string());
    const std::string text(asText(data + 1, size - 1));
    QFAdsControl* ads = QFAdsControl::getInstance();
    switch (data[0] % 4) {
        case 0:
            if (ads->parseAdsConfig(text)) {
                for (const AdTypeDesc& type : ads->getAdTypes())
                    QFAdsControl::getTagSizeBySizeType(type, kQFAdsFullScreen);
                ads->getRandomProb();
            }
            break;
        case 1: {
            std::string click, image;
            if (QFAdsControl::readAdInfo(text, &click, &image))
                QFRecommendControl::pictureFileName(image);
            break;
        }
        case 2:
            folder.write(QFAdsControl::kIndexFile, text);
            ads->loadLocalAdInfos();
            ads->checkLocalStorageFiles();
            break;
        default:
            folder.write("sharetext/ShareText_cn.json", text);
            SocialShareBase::getshareText("cn", static_cast<long long>(size));
            break;
    }
    QFAdsControl::destroyInstance();
    return 0;
}

}  // namespace fuzz
