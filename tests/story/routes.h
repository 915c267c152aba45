// Scripted routes through the first acts of the carried book, shared by the
// tests of the acts that begin where they end. Each is built on first use,
// so that a test suite's cases may be made from them at start-up.
#pragma once

#include <string>
#include <vector>

namespace qv::test {

// Out of the cells with Pip, into Vey's house for the letter and the
// smoke-powder, and through the gate lane in the smoke: no dice on the way.
const std::vector<std::string>& ToTheGate();

// Aboard the Marigold, up the canal past the Skessari and the harpy with
// Spark, and straight across the mire (the Will is there for both Sparks
// after a first one, and a ration to eat on the second night).
const std::vector<std::string>& UpTheCanal();

// The letter buys a writ, the writ buys the Marigold; then up the canal.
const std::vector<std::string>& IntoTheQuag();

// Out of the quicksand on the rope, and on to Reedholm.
const std::vector<std::string>& OutOfTheQuagToReedholm();

const std::vector<std::string>& ToReedholm();

const std::vector<std::string>& OntoTheThornRoad();

// Past the bees with a comb (stung or not, the way on has the same name) and
// the bear fed with it, to the Glimmerling Ring.
const std::vector<std::string>& ToTheRing();

// From the Old Gnarl (burnt) over the troll's bridge and round the giant.
const std::vector<std::string>& FromTheRingToTheTower();

// Act 1 without a die: Orrin healed and the Keeper's Word heard, Tobin
// promised, Beastspeech learnt, Vey's house opened with Pip's picks, the
// letter turned into a writ for the Marigold, and the gate lane crossed in
// smoke.
const std::vector<std::string>& TheWinningRoadThroughGrellhaven();

// Act 2 by the mire road: brandy for the Skessari, Spark for the harpy and
// the beast, oil for the slime, and Oda's eel-weir to the tower.
const std::vector<std::string>& TheWinningRoadThroughTheMire();

// Act 3: the riddle, the shrine's hymn and ring, the grimoire, Rime on the
// fire, Tobin freed, the wyvern calmed, and the Gale that breaks the circle.
// The dice of the arrow corridor and of the falling stone follow the seed.
const std::vector<std::string>& TheWinningRoadThroughTheTower();

// Act 4: the silver knife, the fen charm, chalk marks, the Ferryman paid,
// light against the ghouls, food for the burrower, ice for the hydra, the
// heart burnt, the name and the Dawnword, home on the wyvern, and the Word.
const std::vector<std::string>& TheWinningRoadThroughTheUndercity();

// The whole winning road, the four acts one after the other.
const std::vector<std::string>& TheWinningRoad();

// The winning road with one of its actions changed: the n-th (from 1) action
// `from` becomes `to`, or is left out when `to` is empty.
std::vector<std::string> Changed(std::vector<std::string> route, const std::string& from, const std::string& to,
                                 int n = 1);

// The road up to and including the first action `last`.
std::vector<std::string> UpTo(const std::vector<std::string>& route, const std::string& last);

}  // namespace qv::test
