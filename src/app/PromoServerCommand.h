#pragma once
#include <ostream>
#include <string>

namespace busker {

// `busker promo-server --port P --dir D`: the reference cross-promotion
// server on 127.0.0.1:P until Ctrl-C, with a promoted video made in D when it
// has none. Each request served is printed as one line on out.
int RunPromoServer(int port, const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace busker
