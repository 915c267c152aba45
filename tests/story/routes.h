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

}  // namespace qv::test
