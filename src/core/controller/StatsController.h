#pragma once

namespace lumi {

// Usage statistics: samples keyed by category, action, label, qualifier and type, queued and
// posted in batches. The composition root binds it as a single instance; the queue and its
// posting are not written yet, so it holds nothing.
class StatsController {};

}  // namespace lumi
