#pragma once
// What a network does at DC, in its warnings, for the designer who biases
// the transistor through it: dc_path_to_ground where a transistor's end
// sees ground through a shunt short or inductor, dc_blocked where a series
// capacitor blocks DC between the ends. The transistor stands at the Zb
// end of an input or output network and at both ends of an interstage one.
#include <string_view>

#include "network/dc_path.h"
#include "serve/served_networks.h"
#include "synthesis/network_kind.h"

namespace msmatch {

inline constexpr std::string_view dcPathToGroundWord = "dc_path_to_ground";
inline constexpr std::string_view dcBlockedWord = "dc_blocked";

// What each word means, in a sentence for people (the page's note).
inline constexpr std::string_view dcPathToGroundNote =
    "DC path to ground (dc_path_to_ground): a shorted stub or shunt inductor with no series "
    "capacitor between it and the transistor's end puts the transistor's terminal at DC ground; "
    "bias it through a blocking capacitor or choose another network.";
inline constexpr std::string_view dcBlockedNote =
    "DC blocked (dc_blocked): a series capacitor blocks DC between the network's ends; feed the "
    "bias on the transistor's side of it.";

network::TransistorEnds transistorEndsOf(NetworkKind kind);

// The words added to each network that has elements.
void addDcWords(ServedNetworks& networks, NetworkKind kind);

bool hasDcPathToGround(const ServedNetwork& network);

}  // namespace msmatch
