#pragma once

// The requests of the current request layer on their way: sent, or waiting for their token or for a
// repeat, and the plain client's fetches through its network. A manager that is replaced drops them
// unfinished (their coroutines are never resumed against it, nor freed), so a test lets its requests end
// before it ends.

namespace velmora::net {

class APIManager;

[[nodiscard]] int requestsUnderway();

// Counts one request of `manager` as on its way for as long as it lives.
class RequestUnderway {
public:
    explicit RequestUnderway(const APIManager* manager);
    ~RequestUnderway();
    RequestUnderway(const RequestUnderway&) = delete;
    RequestUnderway& operator=(const RequestUnderway&) = delete;

private:
    const APIManager* m_manager;
};

} // namespace velmora::net
