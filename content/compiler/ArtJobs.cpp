/*
 * Gathers the pack's pictures as SVG text, grouped by sheet, and turns them into sprite sheets and
 * single PNG files. ArtJobs::pieces() fills one map, first from art.tsv and then from the drawing
 * modules, and run() passes each entry to PackWriter::produce with its sources and a function that
 * builds the output. Pictures under the kLoose key skip the sheets and become files of their own.
 * Particle settings and bitmap fonts do not go through the map: writeParticles and writeFonts make
 * them from tables in the art folder.
 */
#include "content/compiler/ArtJobs.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>

#include "content/compiler/AirJumpArt.h"
#include "content/compiler/BedsideArt.h"
#include "content/compiler/BedsideLayouts.h"
#include "content/compiler/CharacterArt.h"
#include "content/compiler/CloseUpArt.h"
#include "content/compiler/ContentError.h"
#include "content/compiler/DartArt.h"
#include "content/compiler/FindDiffArt.h"
#include "content/compiler/FishingArt.h"
#include "content/compiler/FlyBirdArt.h"
#include "content/compiler/FontBaker.h"
#include "content/compiler/GameNames.h"
#include "content/compiler/HallArt.h"
#include "content/compiler/HamsterArt.h"
#include "content/compiler/HouseAdArt.h"
#include "content/compiler/JewelsArt.h"
#include "content/compiler/KrakoutArt.h"
#include "content/compiler/MiniGameArt.h"
#include "content/compiler/OperationArt.h"
#include "content/compiler/OperationLayouts.h"
#include "content/compiler/PackWriter.h"
#include "content/compiler/PlistValue.h"
#include "content/compiler/ScreenArt.h"
#include "content/compiler/SpriteSheet.h"
#include "content/compiler/SvgRenderer.h"
#include "content/compiler/TitleArt.h"
#include "content/compiler/TsvTable.h"

namespace fs = std::filesystem;

namespace {

// Stands in place of a sheet name, and the piece's name is then the whole output path. A row of
// art.tsv can use it in its sheet column too.
constexpr const char* kLoose = "-";

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file, "cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A particle setting as the plist type that reads back the same: whole
// numbers as integers, other numbers as reals, everything else as text.
PlistValue settingValue(const std::string& text) {
    char* end = nullptr;
    // The end pointer tells whether the whole text was used: "12" becomes an integer, "0.5" stops
    // at the point and is retried as a real, and "red" falls through to text. Integers must be
    // tried first because strtod accepts "12" as well. The empty test is needed since an empty
    // text also ends at '\0'.
    const long whole = std::strtol(text.c_str(), &end, 10);
    if (!text.empty() && *end == '\0') return PlistValue(static_cast<std::int64_t>(whole));
    const double real = std::strtod(text.c_str(), &end);
    if (!text.empty() && *end == '\0') return PlistValue(real);
    return PlistValue(text);
}

// Every picture of an art module goes into its sheet.
template <typename Pictures>
void addPictures(std::map<std::string, std::vector<ArtJobs::Piece>>& pieces, Pictures pictures) {
    // The list was taken by value, so names and SVG text can be moved out. It fits any module
    // whose pictures have sheet, name, svg, width and height.
    for (auto& picture : pictures)
        pieces[picture.sheet].push_back(
            {std::move(picture.name), std::move(picture.svg), picture.width, picture.height});
}

}  // namespace

// Only stores its arguments; the art folder is read when pieces() or run() is called.
ArtJobs::ArtJobs(const ContentTables& tables, fs::path artDir)
    : _tables(tables), _artDir(std::move(artDir)) {}

// Adds three sets for each patient: whole figures for the hall, face parts on a sheet of the
// patient's own, and one loose portrait.
void ArtJobs::addCharacters(std::map<std::string, std::vector<Piece>>& pieces) const {
    using Art = CharacterArt;
    using Eyes = Art::Eyes;
    using Mouth = Art::Mouth;
    for (const auto& patient : _tables.patients()) {
        const auto& look = patient.look;
        // This reference stays valid while other sheets are added below, because inserting into a
        // std::map does not move its existing values.
        auto& hall = pieces["ImgRes/UIHall"];
        auto figure = [&](const std::string& name, const std::string& svg) {
            hall.push_back({name, svg, Art::kFigureWidth, Art::kFigureHeight});
        };
        const std::string& res = patient.resName;
        // File names count from 1 and walk phases from 0, so "_1" is drawn with phase 0 and "_8"
        // with phase 7.
        for (int step = 1; step <= 8; ++step)
            figure(res + "_" + std::to_string(step) + ".png",
                   Art::figure(look, Art::Pose::Walk, step - 1, Eyes::Open, Mouth::Smile));
        figure(res + ".png", Art::figure(look, Art::Pose::Seated, 0, Eyes::Open, Mouth::Smile));
        // Each seated mood is a pair, and its "_ce" picture must be given the same Eyes as the
        // figure before it. Both go through `figure`, so their canvases are equal.
        figure(res + "_ce.png", Art::figureBlink(look, Eyes::Open));
        figure(res + "_rage.png",
               Art::figure(look, Art::Pose::Seated, 0, Eyes::Angry, Mouth::Frown));
        figure(res + "_rage_ce.png", Art::figureBlink(look, Eyes::Angry));
        figure(res + "_bh.png", Art::figure(look, Art::Pose::Seated, 0, Eyes::Sad, Mouth::Wobble));
        figure(res + "_bh_ce.png", Art::figureBlink(look, Eyes::Sad));

        // The operation screen: eye_1 normal, 2 frightened, 3/4 crying, 5 shut;
        // the monster never cries, so its third frame is the shut one.
        auto& faces = pieces["ImgRes/role_" + patient.path];
        const bool cries = patient.path != "gw";
        const std::vector<Eyes> eyes =
            cries ? std::vector<Eyes>{Eyes::Open, Eyes::Frightened, Eyes::CryA, Eyes::CryB,
                                      Eyes::Shut}
                  : std::vector<Eyes>{Eyes::Open, Eyes::Frightened, Eyes::Shut};
        // The length of the list sets the numbering, so the shut eyes are "_eye_5" for a patient
        // who cries and "_eye_3" for the other case.
        for (std::size_t i = 0; i < eyes.size(); ++i)
            faces.push_back({patient.path + "_eye_" + std::to_string(i + 1) + ".png",
                             Art::face(look, eyes[i]), Art::kFaceSize, Art::kFaceSize});
        // All four mouths are made for each patient, including the one with only three eye frames.
        const Mouth mouths[] = {Mouth::Smile, Mouth::Frightened, Mouth::CryA, Mouth::CryB};
        for (int i = 0; i < 4; ++i)
            faces.push_back({patient.path + "_mouth_" + std::to_string(i + 1) + ".png",
                             Art::mouth(look, mouths[i]), Art::kFaceSize, Art::kFaceSize});
        faces.push_back({patient.path + "_eyeball.png", Art::eyeball(), 24, 24});

        pieces[kLoose].push_back({"ImgRes/RoleNotice/rwsm_" + patient.path + ".png",
                                  Art::portrait(look), Art::kPortraitWidth, Art::kPortraitHeight});
    }
}

// Draws the icons from the instrument table, then goes through the offers to learn which symptoms,
// dressings and lock pictures are needed, and draws just those.
void ArtJobs::addOperationArt(std::map<std::string, std::vector<Piece>>& pieces) const {
    using Layouts = OperationLayouts;
    constexpr int kIcon = OperationArt::kIconSize;
    auto& icons = pieces[Layouts::kIconSheet];
    for (const auto& item : _tables.instruments()) {
        // An instrument without an animation gets no icon, so it does not need one drawn either.
        if (item.animateName.empty()) continue;
        // The drawing functions take the name without its first three characters: "dj_zhen" is
        // looked up as "zhen".
        const std::string name = item.name.substr(3);
        // Stops the build before icon() is called for an unknown name. The index picks the table
        // the error names, so it depends on the order of sources().
        if (!OperationArt::hasIcon(name))
            throw ContentError(_tables.sources()[0], "no icon is drawn for " + item.name);
        icons.push_back({Layouts::iconFrame(item.name), OperationArt::icon(name), kIcon, kIcon});
    }
    const OperationArt::Picture lock = OperationArt::lockCover(Layouts::kLockPrice);
    icons.push_back({Layouts::lockFrame(), lock.svg, lock.width, lock.height});
    // A blank frame: the SVG has a view box but no shapes.
    icons.push_back({Layouts::emptyFrame(),
                     "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8 8'/>", 8, 8});

    // Each look's variants as far as some patient's group needs them.
    std::map<std::pair<std::string, bool>, int> variants;  // (look, loose object) → count
    // Sets, so an instrument offered several times still yields one picture under its frame name.
    std::set<std::string> finished, locked;
    for (const auto& offer : _tables.offers()) {
        if (!offer.look.empty()) {
            // A new key starts at 0, so a look for which no patient has a target produces nothing.
            int& count = variants[{offer.look, Layouts::picksObjects(offer.instrument)}];
            for (const auto& patient : _tables.patients())
                count = std::max(count, offer.targetsOf(patient.path));
        }
        if (!GameNames::finishLayout(offer.instrument, offer.look).empty())
            finished.insert(offer.instrument);
        // The icons of these are drawn again at the end under GameNames::lockFrame, the name
        // PlayabilityRules looks for in its rule R9.
        if (offer.locked) locked.insert(offer.instrument);
    }
    auto& symptoms = pieces[Layouts::kSymptomSheet];
    for (const auto& [key, count] : variants)
        for (int k = 1; k <= count; ++k) {
            const OperationArt::Picture picture = OperationArt::symptom(key.first, k);
            // Loose pictures are numbered from 1 like the sheet frames, but their name is a full
            // path under ImgRes.
            if (key.second)
                pieces[kLoose].push_back({"ImgRes/" + key.first + "_" + std::to_string(k) + ".png",
                                          picture.svg, picture.width, picture.height});
            else
                symptoms.push_back({Layouts::symptomFrame(key.first, k), picture.svg, picture.width,
                                    picture.height});
        }
    for (const auto& instrument : finished) {
        // The same guard as for the icons: a dressing nobody has drawn fails the build instead of
        // reaching finish().
        if (!OperationArt::hasFinish(instrument.substr(3)))
            throw ContentError(_tables.sources()[2], "no dressing is drawn for " + instrument);
        const OperationArt::Picture picture = OperationArt::finish(instrument.substr(3));
        symptoms.push_back(
            {Layouts::finishFrame(instrument), picture.svg, picture.width, picture.height});
    }
    // The unlock dialog shows a locked instrument's icon.
    for (const auto& instrument : locked)
        pieces["ImgRes/UIXunWen"].push_back(
            {GameNames::lockFrame(instrument), OperationArt::icon(instrument.substr(3)), 100, 100});
}

// Adds the pictures shared by all patients once, then a body, clothes and x-ray arm for each
// patient on a sheet of their own, and last the loose wound pictures and help cards.
void ArtJobs::addBedsideArt(std::map<std::string, std::vector<Piece>>& pieces) const {
    using Art = BedsideArt;
    using Layouts = BedsideLayouts;
    auto add = [](std::vector<Piece>& list, const std::string& name, const Art::Picture& art) {
        list.push_back({name, art.svg, art.width, art.height});
    };
    auto& shared = pieces[Layouts::kSheet];
    add(shared, "role_bed.png", Art::bed());
    add(shared, "op_tray.png", Art::tray());
    add(shared, "op_plate.png", Art::plate());
    add(shared, "op_shelf.png", Art::toolShelf());
    add(shared, "btn_home.png", Art::homeButton());
    add(shared, "sleep_z.png", Art::sleepLetter());
    add(shared, "xray_frame.png", Art::xrayFrame());
    add(shared, "xray_beam.png", Art::xrayBeam());
    add(shared, "xray_break.png", Art::xrayBreak());
    add(shared, "tap_hint.png", Art::tapHint());
    add(shared, "xyy_board.png", Art::gaugeBoard());
    add(shared, "xyy_column.png", Art::gaugeColumn());
    auto& loose = pieces[kLoose];
    add(loose, Layouts::kRoomFile, Art::room());
    add(loose, "ImgRes/zdx_sbr_xf.png", Art::xraySet(false));
    add(loose, "ImgRes/zdx_sb_xf.png", Art::xraySet(true));
    for (const auto& patient : _tables.patients()) {
        auto& own = pieces[Layouts::patientSheet(patient.path)];
        add(own, Layouts::bodyFrame(patient.path), Art::body(patient.look));
        add(own, Layouts::clothesFrame(patient.path), Art::clothes(patient.look));
        add(own, Layouts::xrayArmFrame(patient.path), Art::xrayArm(patient.look));
    }
    // The needle's pictures between the first use and the closing one, per
    // stitch format the game picks by patient: the uncle's wound takes five
    // uses (pictures 1-4), the others two (picture 1), the red ninja's one.
    const std::pair<const char*, int> stitches[] = {
        {"zdx_jp_sk", 5}, {"zdx_cd_sk", 2}, {"zdx_shaozi_sk", 2}, {"zdx_shuijin_sk", 2}};
    // Starts at 1 and stops before `uses`: 5 uses give pictures 1 to 4, and 2 uses give picture 1
    // alone. The last use gets no picture here.
    for (const auto& [format, uses] : stitches)
        for (int k = 1; k < uses; ++k)
            add(loose, "ImgRes/" + std::string(format) + "_" + std::to_string(k) + ".png",
                Art::stitchedWound(k, uses, "#3f8ccc"));
    // One help card per placed instrument: its icon over what it treats.
    std::set<std::string> helped;
    for (const auto& offer : _tables.offers()) {
        // The first offer of an instrument decides the symptom on its card. Later offers are
        // skipped even with another look, since they would write the same file name.
        if (!helped.insert(offer.instrument).second) continue;
        const std::string name = offer.instrument.substr(3);
        // Stays as constructed when no symptom is drawn for the look; the card is made all the
        // same, with the instrument's icon.
        OperationArt::Picture symptom;
        if (OperationArt::hasSymptom(offer.look)) symptom = OperationArt::symptom(offer.look, 1);
        add(loose, "ImgRes/help/" + GameNames::helpName(offer.instrument) + ".png",
            Art::helpCard(OperationArt::icon(name), symptom.svg, symptom.width, symptom.height));
    }
}

std::map<std::string, std::vector<ArtJobs::Piece>> ArtJobs::pieces() const {
    std::map<std::string, std::vector<Piece>> pieces;
    for (const auto& row : TsvTable::read(_artDir / "art.tsv").rows()) {
        const int width = row.getInt("width"), height = row.getInt("height");
        // Both ends are allowed: 1 and 2048 pass, 0 and 2049 stop the build with the row's file
        // and line.
        if (width <= 0 || height <= 0 || width > 2048 || height > 2048)
            throw ContentError(row.file(), row.line(), "size must be 1 … 2048");
        // The "svg" column is a path relative to the art folder, and the text is read at once, so
        // a missing drawing fails here and not while rendering.
        pieces[row.get("sheet")].push_back(
            {row.get("name"), readText(_artDir / row.get("svg")), width, height});
    }
    addCharacters(pieces);
    addOperationArt(pieces);
    addBedsideArt(pieces);
    // The title and house-ad pictures are moved into this list, so their types must convert to
    // ScreenArt::Picture.
    std::vector<ScreenArt::Picture> screens = ScreenArt::pictures();
    for (auto& picture : TitleArt::pictures(_tables))
        screens.push_back(std::move(picture));
    for (auto& picture : HouseAdArt::pictures())
        screens.push_back(std::move(picture));
    addPictures(pieces, std::move(screens));
    addPictures(pieces, HallArt::pictures(_tables));
    addPictures(pieces, CloseUpArt::pictures(_tables));
    addPictures(pieces, MiniGameArt::pictures());
    // Each mini-game's own sheet.
    addPictures(pieces, KrakoutArt::pictures());
    addPictures(pieces, HamsterArt::pictures());
    addPictures(pieces, DartArt::pictures());
    addPictures(pieces, FindDiffArt::pictures());
    addPictures(pieces, FishingArt::pictures());
    addPictures(pieces, JewelsArt::pictures());
    addPictures(pieces, AirJumpArt::pictures());
    addPictures(pieces, FlyBirdArt::pictures());
    return pieces;
}

// Writes sheets and loose pictures first, then the server list, the particles and the fonts. The
// drawings are gathered on each run; rendering and packing sit in the functions passed to produce.
void ArtJobs::run(PackWriter& pack) const {
    // Any art source or table can change any sheet; sheets are quick to remake.
    std::vector<fs::path> sources = _tables.sources();
    // Looks at the top level of the folder only. The tables under particles are therefore no
    // sources of the sheets; writeParticles names each as the source of its own output.
    for (const auto& entry : fs::directory_iterator(_artDir))
        if (entry.path().extension() == ".svg" || entry.path().extension() == ".tsv")
            sources.push_back(entry.path());
    // A directory is listed in no particular order; sorting hands produce the same list each time.
    std::sort(sources.begin(), sources.end());

    const auto all = pieces();
    for (const auto& [sheet, list] : all) {
        if (sheet == kLoose) {
            // Each loose piece is an output of its own, rendered at its own size without passing
            // through SpriteSheet.
            for (const auto& piece : list)
                pack.produce(piece.name, sources, [&piece] {
                    return SvgRenderer::render(piece.svg, piece.width, piece.height, piece.name)
                        .encodePng();
                });
            continue;
        }
        // The sheet is packed with the bare file name of its texture: "ImgRes/UIHall" gives
        // "UIHall.png", which is written beside the plist.
        const std::string texture = fs::path(sheet).filename().string() + ".png";
        // The results must come back in the order of the names here, plist and then PNG. The
        // function refers to `texture`, which dies with this pass of the loop, so it has to run
        // before produce returns.
        pack.produce({sheet + ".plist", sheet + ".png"}, sources, [&] {
            SpriteSheet packed;
            for (const auto& piece : list)
                packed.add(piece.name,
                           SvgRenderer::render(piece.svg, piece.width, piece.height, piece.name));
            SpriteSheet::Packed out = packed.pack(texture);
            return std::vector<std::string>{std::move(out.plist), std::move(out.png)};
        });
    }
    pack.produce(std::string(TitleArt::kServerFolder) + "/more_android.json", sources,
                 [] { return TitleArt::serverList(); });
    writeParticles(pack);
    writeFonts(pack);
}

// Turns each table of keys and values into one plist of the same base name. A particle depends on
// its own table alone, so that is its only source.
void ArtJobs::writeParticles(PackWriter& pack) const {
    const fs::path folder = _artDir / "particles";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".tsv") files.push_back(entry.path());
    // Gives the particles a fixed order, whatever order the folder lists them in.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        pack.produce("ImgRes/Particle/" + file.stem().string() + ".plist", {file}, [&file] {
            PlistValue::Dict settings;
            // Rows keep their order from the table, and settingValue picks the plist type from the
            // text of each value.
            for (const auto& row : TsvTable::read(file).rows())
                settings.emplace_back(row.get("key"), settingValue(row.get("value")));
            return PlistValue(std::move(settings)).toDocument();
        });
}

// Makes one .fnt file and its glyph page for each row of fonts.tsv. The content tables count as
// sources too, because the patients' notices decide which characters are baked.
void ArtJobs::writeFonts(PackWriter& pack) const {
    const fs::path table = _artDir / "fonts.tsv";
    std::vector<fs::path> sources = _tables.sources();
    sources.push_back(table);
    for (const auto& row : TsvTable::read(table).rows()) {
        const fs::path fnt = row.get("fnt");
        const std::string page = fnt.stem().string() + ".png";
        // Puts the page in the folder of the .fnt. The generic form uses forward slashes on any
        // platform, while the baker is given just the file name of the page.
        const std::string pagePath = (fnt.parent_path() / page).generic_string();
        pack.produce({fnt.generic_string(), pagePath}, sources, [this, &row, page] {
            const std::string& wanted = row.get("characters");
            // Each font starts with the 95 printable ASCII characters, space (32) to '~' (126).
            // The counter stops at 127, which still fits a signed char, so the loop ends.
            std::string text;
            for (char c = ' '; c <= '~'; ++c)
                text += c;
            for (const auto& patient : _tables.patients()) {
                text += patient.noticeEn;
                // Looks for the word anywhere in the column, so one row can ask for several extra
                // sets, such as "notice_cn promote". The English notices go in without being asked
                // for.
                if (wanted.find("notice_cn") != std::string::npos) text += patient.noticeCn;
            }
            // The free-gems list writes the promoted apps' names.
            if (wanted.find("promote") != std::string::npos)
                for (const auto& app :
                     TsvTable::read(_artDir / ".." / "data" / "promote.tsv").rows())
                    text += app.get("Name_EN") + app.get("Name_CN");
            FontBaker::Baked baked = FontBaker::bake(row.get("font"), row.getInt("size"),
                                                     FontBaker::characters(text), page);
            // The order has to match the two names given to produce: the .fnt first, then its
            // page.
            return std::vector<std::string>{std::move(baked.fnt), std::move(baked.png)};
        });
    }
}
