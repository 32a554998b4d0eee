#pragma once
// Every asset family registers a generator here; `assetgen --out DIR` runs them all in name
// order. Extra command-line modes (a contact sheet, level previews) register as commands.
#include <functional>
#include <map>
#include <string>

namespace assetgen {

// Writes the family's files under `outRoot` (the generated resource root); false on failure.
using GeneratorFn = std::function<bool(const std::string& outRoot)>;
// Runs a mode such as "--preview-levels": `argument` is the value after the flag, `outRoot`
// the resource root that --out names (generated first when it does not exist yet).
using CommandFn = std::function<bool(const std::string& argument, const std::string& outRoot)>;

std::map<std::string, GeneratorFn>& generators();
std::map<std::string, CommandFn>& commands();

struct Registrar {
    Registrar(const std::string& name, GeneratorFn fn) { generators()[name] = std::move(fn); }
    Registrar(const std::string& flag, CommandFn fn, int) { commands()[flag] = std::move(fn); }
};

} // namespace assetgen

#define ASSETGEN_CONCAT2(a, b) a##b
#define ASSETGEN_CONCAT(a, b) ASSETGEN_CONCAT2(a, b)
// ASSETGEN_GENERATOR("bubbles", fn) — in a .cpp file of the generator's family.
#define ASSETGEN_GENERATOR(name, fn) \
    static ::assetgen::Registrar ASSETGEN_CONCAT(assetgenGenerator, __LINE__)(name, ::assetgen::GeneratorFn(fn))
// ASSETGEN_COMMAND("--preview-levels", fn)
#define ASSETGEN_COMMAND(flag, fn) \
    static ::assetgen::Registrar ASSETGEN_CONCAT(assetgenCommand, __LINE__)(flag, ::assetgen::CommandFn(fn), 0)
