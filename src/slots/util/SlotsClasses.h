#pragma once

namespace lumi {

class ClassRegistry;

// Adds the records of the slot engine to a class table: the slot machine spec with the records
// that hang off it (symbols, reels, server variables, progressive tiers), the reel-set kinds,
// the spin answer with its outcome, nudge, seat and bonus records and the bases of the machine
// states and extra infos, the progressive state, the slot game records (the game, its players,
// the tournament listings' games, the tournament standings), the machine states, extra infos
// and bonus results that some machines use, the paytable's payouts and matches, the game
// actions of a slot game, the reel script's engine and records ("dataModel.scriptEngine." and
// the class name) and the reel engine's base. Adding them again changes nothing.
void registerSlotsClasses(ClassRegistry& registry);

}  // namespace lumi
