#pragma once

namespace velarin {

// The base of every failure value shown to the user. It carries nothing itself.
class Failure {
public:
    virtual ~Failure();
};

} // namespace velarin
