#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace lumi::devserver {

// The command:
//   devserver [--port N] [--state FILE] [--content DIR] [--assets DIR] [--log FILE]
//             [--status PATH=CODE]... [--delay PATH=MS]... [--drop PATH]... [--billing-key FILE]
// Binds 127.0.0.1 (port 0 or none: a free port), writes its address ("http://127.0.0.1:N/")
// as the first line of `out`, then one line per request (to --log FILE instead when given),
// and answers until SIGINT or SIGTERM. --billing-key names the public half of the demo store's
// key ("billing/demo-billing-key.pub.pem" of the game's storage folder), by which purchases
// are verified. The content and assets folders default to those
// shipped next to the executable. Returns 0 after a clean stop, 1 when it cannot start, 2 on
// wrong usage.
int devserverMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lumi::devserver
