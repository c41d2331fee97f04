#pragma once
// A sound a scene declares once ("clips": { "click": { "length": 0.3 } }).
// Headless a clip is its length: a source playing it once stops after that
// much unscaled time.

#include <string>

namespace croc {

struct AudioClip {
    static constexpr const char* assetKind = "audio clip";
    std::string name;
    double length = 0;  // seconds
};

}  // namespace croc
