#pragma once
// A shared library opened by its name when first needed rather than linked at start: a run that
// never uses it (a headless bot run has no sound and no network) then neither maps it nor the
// dozens of libraries it depends on, nor pays for their relocations.
#include <string>

namespace engine {

class SharedLibrary {
public:
    // Opens `soname` (its symbols resolved now, kept to itself); a log line when it cannot.
    explicit SharedLibrary(const char* soname);
    // The library stays loaded for the rest of the process: its users (audio threads, the
    // HTTP worker) may outlive any one owner, and unloading buys nothing at exit.
    ~SharedLibrary() = default;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    // Points `function` at the library's function `name`; false (a log line) when it has none.
    template <typename Function>
    bool find(const char* name, Function*& function) const {
        function = reinterpret_cast<Function*>(address(name));
        return function != nullptr;
    }

private:
    void* address(const char* name) const;
    std::string soname_;
    void* handle_ = nullptr;
};

} // namespace engine
