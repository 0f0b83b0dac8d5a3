#pragma once

#include <string>

#include "engine/base/RefVector.h"
#include "minigames/miniObjDiffGroupInfo.h"
#include "minigames/miniObjFishingInfo.h"
#include "minigames/miniObjPosGroupInfo.h"

namespace tinyxml2 {
class XMLElement;
}

// The mini-games' layout data file, an XML document whose root (any name)
// holds the "air_jump", "find_diff" and "fishing" sections. Each loader reads
// and parses the file anew; when the document has a root element it empties
// the vector and appends one record per group in document order, otherwise
// (missing file, no root) it leaves the vector as it was. The file may come
// from the update server, so every number is read without undefined
// behaviour: integers saturate into the record's range and decimals that are
// not finite read as 0.
inline constexpr const char* kMiniGameDataFile = "MiniGames/mgDatas.dat";

void getAirJumpPosDatas(engine::RefVector<miniObjPosGroupInfo>& out);
void getFindDiffGameDatas(engine::RefVector<miniObjDiffGroupInfo>& out);
void getFishingGameDatas(engine::RefVector<miniObjFishingInfo>& out);

// The same from a document's text (what the loaders parse).
void readAirJumpPosDatas(const std::string& text, engine::RefVector<miniObjPosGroupInfo>& out);
void readFindDiffGameDatas(const std::string& text, engine::RefVector<miniObjDiffGroupInfo>& out);
void readFishingGameDatas(const std::string& text, engine::RefVector<miniObjFishingInfo>& out);

// The element's text, or "".
std::string mgGetNodeText(const tinyxml2::XMLElement* element);
// Fill one record from one group element; unknown keys are skipped and a
// repeated key keeps the later value.
void parsePosGroupInfoNodeData(const tinyxml2::XMLElement* group, miniObjPosGroupInfo* info);
void parseFindDiffGameNodeData(const tinyxml2::XMLElement* group, miniObjDiffGroupInfo* info);
void parseFishingGameNodeData(const tinyxml2::XMLElement* group, miniObjFishingInfo* info);
