// The endings that checks share: what the host saw of the effect's breaches, and what it still
// holds once everything is set down.
#pragma once

#include "assembly/host.h"

#include <initializer_list>
#include <string>

namespace vorlane::sim {

constexpr std::initializer_list<BreachKind> kEveryBreachKind = {
    BreachKind::Suite,     BreachKind::Handle,        BreachKind::CheckOut,
    BreachKind::UndoGroup, BreachKind::AegpReference, BreachKind::DrawbotObject,
};

// Fails with the first breach of the kinds given (and how many more there were), after `where`.
void requireNoBreach(const Host& host, std::initializer_list<BreachKind> kinds, const std::string& where = {});

// Fails when a handle is still live; meant for after the host's shutdown.
void requireNoLiveHandle(Host& host, const std::string& where = {});

// Shuts the host down, then fails on any breach or any live handle.
void requireCleanShutdown(Host& host, const std::string& where = {});

} // namespace vorlane::sim
