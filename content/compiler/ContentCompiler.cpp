/*
 * Turns the content sources into the pack folder, and separately draws one PNG that shows the art
 * at a glance. compile() loads the tables, has the treatment plan checked, and then lets the data,
 * sound, art and layout jobs write through one shared PackWriter, which finally clears out what is
 * stale. contactSheet() loads the tables again for itself and touches no pack; it takes the SVG of
 * the art classes, renders it and pastes it into a single bitmap. The two share no state, so
 * either can run without the other.
 */
#include "content/compiler/ContentCompiler.h"

#include <set>

#include "content/check/PlanPack.h"
#include "content/compiler/AirJumpArt.h"
#include "content/compiler/ArtJobs.h"
#include "content/compiler/Bitmap.h"
#include "content/compiler/CharacterArt.h"
#include "content/compiler/CloseUpArt.h"
#include "content/compiler/ContentError.h"
#include "content/compiler/ContentTables.h"
#include "content/compiler/DartArt.h"
#include "content/compiler/DataJobs.h"
#include "content/compiler/FindDiffArt.h"
#include "content/compiler/FishingArt.h"
#include "content/compiler/FlyBirdArt.h"
#include "content/compiler/HallArt.h"
#include "content/compiler/HamsterArt.h"
#include "content/compiler/HouseAdArt.h"
#include "content/compiler/JewelsArt.h"
#include "content/compiler/KrakoutArt.h"
#include "content/compiler/LayoutJobs.h"
#include "content/compiler/MiniGameArt.h"
#include "content/compiler/OperationArt.h"
#include "content/compiler/ScreenArt.h"
#include "content/compiler/SoundJobs.h"
#include "content/compiler/SvgRenderer.h"
#include "content/compiler/TitleArt.h"

ContentCompiler::Summary ContentCompiler::compile(const std::filesystem::path& sources,
                                                  const std::filesystem::path& pack,
                                                  const std::filesystem::path& tool) {
    // Loading and checking come before the PackWriter is made, so a faulty table or plan throws
    // while the pack is still untouched.
    const ContentTables tables = ContentTables::load(sources / "data");
    // A plan some stage of which cannot be played to its end is refused whole.
    const std::vector<std::string> problems = PlanPack(tables).check();
    // The error carries the first problem and the number of the others: three problems end in
    // "(and 2 more)", a single one in "(and 0 more)". It has no line number, so the text names
    // just the file.
    if (!problems.empty())
        throw ContentError(
            sources / "data/treatment.tsv",
            problems.front() + " (and " + std::to_string(problems.size() - 1) + " more)");
    PackWriter writer(pack, tool);
    DataJobs(tables, sources / "data").run(writer);
    SoundJobs(sources / "sounds").run(writer);
    ArtJobs(tables, sources / "art").run(writer);
    LayoutJobs(tables, sources / "layouts").run(writer);
    // Has to follow the last job: the writer can tell which files are no longer produced only when
    // every job has gone through it.
    writer.removeStale();
    return writer.stats();
}

// Works in two passes. The screens' pictures are rendered and given places first, because their
// rows decide how high the sheet must be; then the bitmap is made, they are laid on it, and the
// logo and the patients are drawn into the space kept free above them.
std::string ContentCompiler::contactSheet(const std::filesystem::path& sources) {
    using Art = CharacterArt;
    const ContentTables tables = ContentTables::load(sources / "data");
    const ArtJobs art(tables, sources / "art");
    // The logo, 225 high from y 8, ends at 233 and so fits above kTop. A patient's row of 210
    // holds figures of 200.
    constexpr int kRow = 210, kTop = 240, kWidth = 1240;
    // The screens' pictures follow the patients, row after row, none taller
    // than a row of 150.
    constexpr int kScreenRow = 160, kScreenHeight = 150;
    struct Placed {
        Bitmap picture;
        int x, y;
    };
    std::vector<Placed> screens;
    // The patients' rows are reserved here by count: with ten patients the screens would start at
    // 240 + 210 * 10 = 2340. The tone below and the patient loop rely on the same sum.
    int screenX = 8, screenY = kTop + kRow * static_cast<int>(tables.patients().size());
    std::vector<ScreenArt::Picture> pictures = ScreenArt::pictures();
    for (auto& picture : TitleArt::pictures(tables))
        if (!picture.name.starts_with(TitleArt::kServerFolder))
            pictures.push_back(std::move(picture));
    for (auto& picture : HouseAdArt::pictures())
        pictures.push_back(std::move(picture));
    for (auto& picture : HallArt::pictures(tables))
        pictures.push_back({std::move(picture.sheet), std::move(picture.name),
                            std::move(picture.svg), picture.width, picture.height});
    for (auto& picture : MiniGameArt::pictures())
        pictures.push_back(
            {picture.sheet, picture.name, std::move(picture.svg), picture.width, picture.height});
    // The operation screen's symptoms, one of each look the treatment plan uses.
    std::set<std::string> looks;
    // insert() reports true just for the first offer with a look, so a look used in several stages
    // is drawn once. Looks without a drawing are dropped before they reach the set.
    for (const auto& offer : tables.offers())
        if (OperationArt::hasSymptom(offer.look) && looks.insert(offer.look).second) {
            OperationArt::Picture symptom = OperationArt::symptom(offer.look, 1);
            pictures.push_back(
                {"-", offer.look, std::move(symptom.svg), symptom.width, symptom.height});
        }
    // The close-ups: each organ, the heart monitor with one trace, the two
    // X-rays, what one patient swallowed and the foot.
    const std::set<std::string> closeUps = {CloseUpArt::organFrame("heart"),
                                            CloseUpArt::organFrame("stomach"),
                                            CloseUpArt::organFrame("lung"),
                                            CloseUpArt::organFrame("knee"),
                                            "xty_monitor.png",
                                            "xt_1.png",
                                            "xg_bg.png",
                                            "ImgRes/xg_sh_dashu.png",
                                            "xray_foot.png",
                                            "ImgRes/BgTexture/jiao_rw.png"};
    // The set mixes frame names and pack paths, since a loose picture carries its path as its
    // name. An entry that matches no picture is simply left out of the sheet.
    for (auto& picture : CloseUpArt::pictures(tables))
        if (closeUps.contains(picture.name))
            pictures.push_back({picture.sheet, picture.name, std::move(picture.svg), picture.width,
                                picture.height});
    // Each mini-game's own sheet.
    const auto addAll = [&pictures](auto game) {
        for (auto& picture : game)
            pictures.push_back({picture.sheet, picture.name, std::move(picture.svg), picture.width,
                                picture.height});
    };
    addAll(KrakoutArt::pictures());
    addAll(HamsterArt::pictures());
    addAll(DartArt::pictures());
    addAll(FindDiffArt::pictures());
    addAll(FishingArt::pictures());
    addAll(JewelsArt::pictures());
    addAll(AirJumpArt::pictures());
    addAll(FlyBirdArt::pictures());
    for (const auto& picture : pictures) {
        if (picture.sheet == "-" && picture.name.starts_with("ImgRes/video_btn_txt"))
            continue;  // the same pictures as the frames
        if (picture.name.ends_with("mini_bg_clouds.png")) continue;  // the shell's sky again
        // Shrinks to the row height and never enlarges: 300 by 300 becomes 150 by 150, while 100
        // by 80 stays as it is.
        const double scale = std::min(1.0, static_cast<double>(kScreenHeight) / picture.height);
        const int w = static_cast<int>(picture.width * scale),
                  h = static_cast<int>(picture.height * scale);
        // A picture that would pass x 1232 starts the next row at the left margin.
        if (screenX + w > kWidth - 8) {
            screenX = 8;
            screenY += kScreenRow;
        }
        // Centred in the 160 high row, so a picture of 150 gets 5 above it. The position is kept
        // with the bitmap because there is no sheet to draw on yet.
        screens.push_back({SvgRenderer::render(picture.svg, w, h, picture.name), screenX,
                           screenY + (kScreenRow - h) / 2});
        screenX += w + 8;
    }
    // screenY is the top of the last row, so that row's height and a margin of 8 complete the
    // sheet.
    Bitmap sheet(kWidth, screenY + kScreenRow + 8);
    // A mid-tone under the screens' pictures, so white edges and text show.
    for (int py = kTop + kRow * static_cast<int>(tables.patients().size()); py < sheet.height();
         ++py)
        for (int px = 0; px < kWidth; ++px)
            sheet.data()[py * kWidth + px] = 0xffd9cbb8;
    // Laid over the tone (the pictures hold premultiplied alpha, as cairo draws).
    for (const auto& placed : screens)
        for (int py = 0; py < placed.picture.height(); ++py)
            for (int px = 0; px < placed.picture.width(); ++px) {
                const std::uint32_t src = placed.picture.pixel(px, py);
                std::uint32_t& dst = sheet.data()[(placed.y + py) * kWidth + placed.x + px];
                // The share of the ground that shows through. With alpha 128, keep is 127, and a
                // channel of 100 over a ground of 217 gives 100 + 217 * 127 / 255 = 208. The
                // colour is not multiplied by alpha again, as it already holds it.
                const std::uint32_t keep = 255 - (src >> 24);
                std::uint32_t out = 0;
                // Runs over all four bytes, alpha included, so the opaque ground stays opaque. The
                // cap at 255 keeps a sum from spilling into the next channel.
                for (int shift = 0; shift < 32; shift += 8)
                    out |= std::min<std::uint32_t>(
                               255, ((src >> shift) & 0xff) + ((dst >> shift) & 0xff) * keep / 255)
                           << shift;
                dst = out;
            }
    const auto pieces = art.pieces();
    for (const auto& piece : pieces.at("ImgRes/UIQFSplash"))
        if (piece.name == "splash_logo.png")
            sheet.blit(SvgRenderer::render(piece.svg, 275, 225, piece.name), 480, 8);
    int y = kTop;
    for (const auto& patient : tables.patients()) {
        const auto& look = patient.look;
        int x = 8;
        // Draws at x, centred in the row, and then moves x on by the width and a gap of 8. It
        // captures x and y by reference, so the order of the calls is the order from left to
        // right.
        auto put = [&](const std::string& svg, int width, int height) {
            sheet.blit(SvgRenderer::render(svg, width, height, patient.path), x,
                       y + (kRow - height) / 2);
            x += width + 8;
        };
        put(Art::figure(look, Art::Pose::Walk, 1, Art::Eyes::Open, Art::Mouth::Smile), 160, 200);
        put(Art::figure(look, Art::Pose::Seated, 0, Art::Eyes::Open, Art::Mouth::Smile), 160, 200);
        put(Art::figure(look, Art::Pose::Seated, 0, Art::Eyes::Angry, Art::Mouth::Frown), 160, 200);
        put(Art::figure(look, Art::Pose::Seated, 0, Art::Eyes::Sad, Art::Mouth::Wobble), 160, 200);
        // The patient with path "gw" cries with shut eyes. The mouth below is chosen by comparing
        // with Frightened alone, so both kinds of crying eyes get the CryA mouth.
        const Art::Eyes crying = patient.path == "gw" ? Art::Eyes::Shut : Art::Eyes::CryA;
        for (const auto eyes : {Art::Eyes::Frightened, crying}) {
            Bitmap face = SvgRenderer::render(Art::face(look, eyes), 150, 150, patient.path);
            const Bitmap mouth = SvgRenderer::render(
                Art::mouth(look, eyes == Art::Eyes::Frightened ? Art::Mouth::Frightened
                                                               : Art::Mouth::CryA),
                150, 150, patient.path);
            // The mouth frame lies over the face frame, as on the operation screen.
            for (int py = 0; py < 150; ++py)
                for (int px = 0; px < 150; ++px) {
                    const std::uint32_t m = mouth.pixel(px, py);
                    // A mouth pixel with any alpha replaces the face pixel; fully transparent ones
                    // leave the face as it was. Both bitmaps are 150 by 150, so one index fits
                    // both.
                    if (m >> 24) face.data()[py * 150 + px] = m;
                }
            // Here y + 30 centres the 150 high face in the row of 210, and 158 is its width plus
            // the gap, as put() would do it.
            sheet.blit(face, x, y + 30);
            x += 158;
        }
        put(Art::portrait(look), 150, 175);
        y += kRow;
    }
    return sheet.encodePng();
}
