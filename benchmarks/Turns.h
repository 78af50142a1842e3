// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace wexo {

// One contender of figures taken in turns.
struct TTurn {
    // Operation/Store/Shape/Lines: the figure's name in the benchmark's counters.
    std::string name;
    // Untimed, before each timed pass: a fresh Load before a write, for example.
    std::function<void()> prepare = {};
    std::function<void()> timed;
    // Timed passes in one turn: a tenth of the lines takes ten, so every turn does as much.
    int passes = 1;
    // Untimed, after the last round: a finished message when the store misbehaved.
    std::function<std::string()> fault = {};
};

// Registers Turns/`group`: `make` builds the turns, untimed, when the benchmark starts; each
// of its `rounds` iterations gives every turn one turn, in an order shuffled afresh, so that
// the machine's speed, which drifts over minutes, meets every contender alike. Each turn's
// figure is the median over the rounds of its seconds per pass, a counter under its name
// (tools/benchmark-table.py reads them from Turns/...); the benchmark's own time is a
// round's timed total.
void RegisterTurns(const std::string& group, std::function<std::vector<TTurn>()> make, int rounds,
                   bool microseconds = false);

// Takes only the figures whose names `pattern` (a regular expression) finds: to time one
// store's row alone. A benchmark in turns leaves out the other turns it built.
void TakeOnlyFigures(const std::string& pattern);
bool FigureWanted(const std::string& name);

// Whether a turn's store misbehaved: the program's exit code says so.
bool SomeTurnFailed();

} // namespace wexo
