#pragma once

namespace busker::test {

// The stored form of a first start's record, written out by hand: the one
// copy every test of a new game compares with.
inline constexpr const char* kNewRecordLine =
    R"({"skills":[0,0,0,0,0,0,0,0,0,0,0],"equipments":[0,0,0,0,0,0,0,0,0,0],"improvements":[0,0,0,0,0,0,0,0,0,0],"personal":[0,0,0,0,0,0],"coins":80,"level":0,"location":0,"currentLevelProgress":0,"music":true,"vibro":true,"questionTime":10,"questionNums":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15],"questionNum":0,"tutorial":0,"levelUp":false,"boosterInt":0,"boosterTime":0,"indTutorial":false,"autoTapTime":0,"questionBool":false,"autoTapBool":false,"bossTutorial":0})";

}  // namespace busker::test
