#include "core/platform/Process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <deque>
#include <optional>
#include <thread>

extern char** environ;

namespace tolvek::platform {

namespace {

// The most symlinks followed on one path, as the system's own limit.
constexpr int kMostLinks = 40;

bool OursOrRoots(const struct stat& info, uid_t user) { return info.st_uid == user || info.st_uid == 0; }

// The private group of `user` (IsPrivateGroup) as the account database tells
// it, or none (also when the database does not answer).
std::optional<gid_t> PrivateGroupOf(uid_t user) {
    if (user == 0) return std::nullopt;
    const struct passwd* own = getpwuid(user);
    if (!own) return std::nullopt;
    const AccountEntry account{own->pw_name, own->pw_uid, own->pw_gid};
    const struct group* found = getgrgid(account.group);
    if (!found) return std::nullopt;
    GroupEntry group{found->gr_name, found->gr_gid, {}};
    for (char** member = found->gr_mem; member && *member; ++member) group.members.emplace_back(*member);
    std::vector<AccountEntry> primaryOf;
    setpwent();
    while (const struct passwd* other = getpwent()) {
        if (other->pw_gid == account.group) primaryOf.push_back({other->pw_name, other->pw_uid, other->pw_gid});
    }
    endpwent();
    if (!IsPrivateGroup(account, group, primaryOf)) return std::nullopt;
    return account.group;
}

// Whether users other than `user` may write the file or folder: a write bit
// for others, or for a group that is not the user's private group (looked up
// once, at the first group write bit met).
class OtherWriters {
public:
    explicit OtherWriters(uid_t user) : m_user(user) {}

    bool MayWrite(const struct stat& info) {
        if ((info.st_mode & S_IWOTH) != 0) return true;
        if ((info.st_mode & S_IWGRP) == 0) return false;
        if (!m_looked) {
            const std::optional<gid_t> own = PrivateGroupOf(m_user);
            m_hasPrivate = own.has_value();
            m_private = own.value_or(0);
            m_looked = true;
        }
        return !m_hasPrivate || m_private != info.st_gid;
    }

private:
    uid_t m_user;
    bool m_looked = false;
    bool m_hasPrivate = false;
    gid_t m_private = 0;
};

// The names of a path, in order ("/a//b/" gives a, b).
void PushNames(const std::string& path, std::deque<std::string>& names) {
    std::deque<std::string> found;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) found.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    names.insert(names.begin(), found.begin(), found.end());
}

std::string Join(const std::string& folder, const std::string& name) {
    std::string path = folder;
    if (path.back() != '/') path.push_back('/');
    path.append(name);
    return path;
}

std::string Parent(const std::string& folder) {
    const std::size_t slash = folder.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

int LookNoFollow(const std::string& path, struct stat& info) {
    return lstat(path.c_str(), &info) == 0 ? 0 : errno;
}

ProgramCheck Verdict(ProgramTrust trust, const std::string& culprit = {}) { return {trust, {}, culprit, 0}; }

ProgramCheck Failure(int error) { return {ProgramTrust::Failed, {}, {}, error}; }

std::vector<char*> ArgumentVector(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Waits for the child (blocking) and says how it ended.
ProgramRun Reap(pid_t child) {
    int raw = 0;
    while (waitpid(child, &raw, 0) < 0) {
        if (errno != EINTR) return {errno, 0, 0, false};
    }
    ProgramRun run;
    if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) run.signal = WTERMSIG(raw);
    return run;
}

}  // namespace

bool IsPrivateGroup(const AccountEntry& user, const GroupEntry& group, const std::vector<AccountEntry>& primaryOf) {
    if (user.uid == 0 || group.id != user.group || group.name != user.name) return false;
    const auto onlyTheUser = [&](const std::string& member) { return member == user.name; };
    const auto sameUser = [&](const AccountEntry& account) { return account.uid == user.uid; };
    return std::all_of(group.members.begin(), group.members.end(), onlyTheUser) &&
           std::all_of(primaryOf.begin(), primaryOf.end(), sameUser);
}

std::string ProgramFileName(std::string_view name) { return std::string(name); }

std::string OwnExecutable() {
    // Linux names it in /proc; elsewhere nothing is known and the caller says so.
    std::string path(PATH_MAX, '\0');
    const ssize_t size = readlink("/proc/self/exe", path.data(), path.size());
    if (size <= 0 || static_cast<std::size_t>(size) >= path.size()) return {};
    path.resize(static_cast<std::size_t>(size));
    return path;
}

ProgramCheck TrustProgram(const std::string& path) {
    if (path.empty() || path[0] != '/') return Failure(EINVAL);
    const uid_t user = geteuid();
    OtherWriters others(user);
    // Walked from the root: `folder` is where the walk stands (a real path,
    // every folder of it checked), `names` what is still to be looked up.
    std::string folder = "/";
    struct stat folderInfo {};
    if (const int error = LookNoFollow(folder, folderInfo)) return Failure(error);
    if (!OursOrRoots(folderInfo, user)) return Verdict(ProgramTrust::OwnedByOther, folder);
    std::deque<std::string> names;
    PushNames(path, names);
    int links = 0;
    while (!names.empty()) {
        const std::string name = names.front();
        names.pop_front();
        if (name == ".") continue;
        if (name == "..") {
            folder = Parent(folder);
            if (const int error = LookNoFollow(folder, folderInfo)) return Failure(error);
            continue;
        }
        const std::string entry = Join(folder, name);
        struct stat info {};
        if (const int error = LookNoFollow(entry, info))
            return error == ENOENT || error == ENOTDIR ? Verdict(ProgramTrust::Missing) : Failure(error);
        // Whoever may write a folder may put anything under a name in it,
        // unless the folder is sticky and the entry is ours (or root's).
        if (!OursOrRoots(info, user)) return Verdict(ProgramTrust::OwnedByOther, entry);
        if (others.MayWrite(folderInfo) && (folderInfo.st_mode & S_ISVTX) == 0)
            return Verdict(ProgramTrust::OpenToOthers, folder);
        if (S_ISLNK(info.st_mode)) {
            if (++links > kMostLinks) return Failure(ELOOP);
            std::string target(PATH_MAX, '\0');
            const ssize_t size = readlink(entry.c_str(), target.data(), target.size());
            if (size < 0) return Failure(errno);
            if (size == 0 || static_cast<std::size_t>(size) >= target.size()) return Failure(ENAMETOOLONG);
            target.resize(static_cast<std::size_t>(size));
            PushNames(target, names);
            if (target[0] == '/') {
                folder.assign(1, '/');  // (not = "/": GCC 12 sees an overlap that is none)
                if (const int error = LookNoFollow(folder, folderInfo)) return Failure(error);
            }
            continue;
        }
        if (S_ISDIR(info.st_mode)) {
            folder = entry;
            folderInfo = info;
            continue;
        }
        if (!names.empty() || !S_ISREG(info.st_mode)) return Verdict(ProgramTrust::Missing);
        if (others.MayWrite(info)) return Verdict(ProgramTrust::OpenToOthers, entry);
        return {ProgramTrust::Trusted, entry, {}, 0};
    }
    return Verdict(ProgramTrust::Missing);  // a folder
}

ProgramRun RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv = ArgumentVector(program, arguments);
    pid_t child = 0;
    // posix_spawn reports a program that could not be started (ENOENT, EACCES ...).
    if (const int error = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ))
        return {error, 0, 0, false};
    return Reap(child);
}

ProgramRun RunAndRead(const std::string& program, const std::vector<std::string>& arguments, std::string& output,
                      std::size_t largest, std::chrono::milliseconds limit) {
    output.clear();
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return {errno, 0, 0, false};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv = ArgumentVector(program, arguments);
    pid_t child = 0;
    const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (error != 0) {
        close(pipeEnds[0]);
        return {error, 0, 0, false};
    }

    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto left = [&] {
        const auto rest =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        return rest.count() > 0 ? static_cast<int>(rest.count()) : 0;
    };
    bool cut = false;
    for (;;) {
        pollfd wait{pipeEnds[0], POLLIN, 0};
        const int ready = poll(&wait, 1, left());
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {  // the time is up (or poll failed)
            cut = true;
            break;
        }
        char buffer[4096];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;  // the end (the program closed its output)
        output.append(buffer, static_cast<std::size_t>(got));
        if (output.size() > largest) {
            cut = true;
            break;
        }
    }
    close(pipeEnds[0]);
    // A program that closed its output may still be running: it gets the time that is left.
    while (!cut) {
        int raw = 0;
        const pid_t done = waitpid(child, &raw, WNOHANG);
        if (done == child) {
            ProgramRun run;
            if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
            if (WIFSIGNALED(raw)) run.signal = WTERMSIG(raw);
            return run;
        }
        if (done < 0 && errno != EINTR) return {errno, 0, 0, false};
        if (left() == 0) cut = true;
        else std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(child, SIGKILL);
    ProgramRun run = Reap(child);
    run.timedOut = true;
    return run;
}

}  // namespace tolvek::platform
