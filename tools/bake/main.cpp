// marrowfen-bake ART OUT CACHE: turns every SVG under ART into pictures and an index in OUT. Results are kept
// by content in CACHE, so that all checkouts and presets draw a picture once.

#include "svg_baker.h"

#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Raise this whenever the same SVG would bake differently.
constexpr int BAKE_VERSION = 6;
constexpr const char* INDEX_FILE = "index.txt";

struct Job {
    fs::path source;
    fs::path baked{};  // its folder in the cache
    std::string error{};
};

std::string ReadFile(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text) {
    if (!(std::ofstream(path, std::ios::binary) << text << std::flush))
        throw std::runtime_error("cannot write " + path.string());
}

std::string ContentHash(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325;
    for (const char byte : text) hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3;
    return fmt::format("{:016x}v{}", hash, BAKE_VERSION);
}

// An entry appears by one rename, whole or not at all: other builds may be baking the same file.
fs::path BakeIntoCache(const fs::path& source, const fs::path& cache, size_t jobNumber) {
    const std::string svg = ReadFile(source);
    const std::string hash = ContentHash(svg);
    const fs::path entry = cache / hash;
    if (fs::exists(entry / INDEX_FILE)) return entry;

    const fs::path draft = cache / fmt::format("draft-{}-{}", getpid(), jobNumber);
    fs::create_directories(draft);
    try {
        WriteFile(draft / INDEX_FILE, BakeSvg(svg, draft, hash));
    } catch (...) {
        fs::remove_all(draft);
        throw;
    }
    std::error_code lostTheRace;
    fs::rename(draft, entry, lostTheRace);
    fs::remove_all(draft);
    return entry;
}

void BakeAll(std::vector<Job>& jobs, const fs::path& cache) {
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i].baked = BakeIntoCache(jobs[i].source, cache, i);
            } catch (const std::exception& error) {
                jobs[i].error = error.what();
            }
        }
    };
    std::vector<std::jthread> workers;
    while (workers.size() < std::clamp(std::thread::hardware_concurrency(), 1u, 4u)) workers.emplace_back(work);
}

// A picture's name tells its content, but an interrupted build may have left only the start of it.
void CopyPicture(const fs::path& from, const fs::path& to) {
    if (!fs::exists(to) || fs::file_size(to) != fs::file_size(from))
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// Makes `out` hold exactly the pictures of `jobs`, touching nothing that is already right.
void Publish(const std::vector<Job>& jobs, const fs::path& art, const fs::path& out) {
    std::string index;
    std::set<fs::path> wanted;
    for (const Job& job : jobs) {
        if (!job.error.empty()) continue;
        const fs::path name = job.source.lexically_relative(art).replace_extension();
        index += "sprite " + name.generic_string() + "\n" + ReadFile(job.baked / INDEX_FILE);
        for (const fs::path& file : fs::directory_iterator(job.baked)) {
            wanted.insert(file.filename());
            if (file.filename() != INDEX_FILE) CopyPicture(file, out / file.filename());
        }
    }
    if (!fs::exists(out / INDEX_FILE) || ReadFile(out / INDEX_FILE) != index) WriteFile(out / INDEX_FILE, index);
    for (const fs::path& file : fs::directory_iterator(out))
        if (file.filename() != INDEX_FILE && !wanted.contains(file.filename())) fs::remove(file);
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc != 4) {
        fmt::print(stderr, "usage: marrowfen-bake ART-FOLDER OUT-FOLDER CACHE-FOLDER\n");
        return 2;
    }
    const fs::path art = argv[1];
    const fs::path out = argv[2];
    fs::create_directories(out);

    std::vector<Job> jobs;
    if (fs::exists(art))
        for (const fs::path& file : fs::recursive_directory_iterator(art))
            if (file.extension() == ".svg") jobs.push_back({file});
    std::ranges::sort(jobs, {}, &Job::source);

    BakeAll(jobs, argv[3]);
    Publish(jobs, art, out);

    int status = 0;
    for (const Job& job : jobs)
        if (!job.error.empty()) {
            fmt::print(stderr, "{}: error: {}\n", job.source.string(), job.error);
            status = 1;
        }
    return status;
} catch (const std::exception& error) {
    fmt::print(stderr, "marrowfen-bake: {}\n", error.what());
    return 1;
}
