#pragma once
// What a front end that renders served lines may be asked to do with each
// line beside rendering it, such as writing its network to a file.
#include <functional>

#include "serve/served_request.h"

namespace msmatch {

using ServedHook = std::function<void(const ServedRequest&)>;

}  // namespace msmatch
