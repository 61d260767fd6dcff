#include "editor/panels/ExternalLauncher.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ExternalLauncher
{
namespace
{
    UrlHandler& urlHandler()
    {
        // Built empty on first use and returned by reference, so the setter and openUrl work on
        // the same object.
        static UrlHandler handler;
        return handler;
    }

    FileHandler& fileHandler()
    {
        static FileHandler handler;
        return handler;
    }

    // The opener as the command line would find it: the first executable file of that name in
    // the folders of PATH, or of the system's default path when PATH is not set. Empty or
    // relative entries are passed over, so the working folder never decides what runs.
    std::string findOpener()
    {
        std::string folders;

        if (const char* path = std::getenv ("PATH"))
        {
            folders = path;
        }
        else
        {
            folders.resize (::confstr (_CS_PATH, nullptr, 0));
            ::confstr (_CS_PATH, folders.data(), folders.size());
            folders.resize (folders.find ('\0'));
        }

        for (size_t start = 0; start <= folders.size();)
        {
            auto end = folders.find (':', start);

            if (end == std::string::npos)
                end = folders.size();

            const auto folder = folders.substr (start, end - start);
            start = end + 1;

            if (folder.empty() || folder[0] != '/')
                continue;

            const auto candidate = folder + "/xdg-open";
            struct stat info = {};

            if (::stat (candidate.c_str(), &info) == 0 && S_ISREG (info.st_mode) && ::access (candidate.c_str(), X_OK) == 0)
                return candidate;
        }

        return {};
    }

    void report (int fd, int error)
    {
        [[maybe_unused]] const auto written = ::write (fd, &error, sizeof (error));
    }

    // Runs the opener with one argument, detached the way a desktop starts a program: a first
    // child starts a session of its own and the opener in it, then ends at once and is reaped,
    // so the opener never lingers as a zombie of this process (a host, perhaps) nor depends on
    // it. The opener's exec reports a failure through a pipe that closes when it succeeds.
    bool startOpener (const juce::String& argument)
    {
        const auto program = findOpener();

        if (program.empty())
            return false;

        // Everything the children use is prepared here: after fork only calls that are safe in
        // the child of a threaded process.
        auto word = argument.toStdString();
        char name[] = "xdg-open";
        char* const arguments[] = { name, word.data(), nullptr };

        int failure[2];

        if (::pipe2 (failure, O_CLOEXEC) != 0)
            return false;

        const auto child = ::fork();

        if (child == 0)
        {
            ::setsid();
            const auto opener = ::fork();

            if (opener == 0)
            {
                // Nothing of this process's descriptors, signal handling or mask reaches it.
                ::close_range (3, ~0u, CLOSE_RANGE_CLOEXEC);

                for (int s = 1; s < NSIG; ++s)
                    ::signal (s, SIG_DFL);

                sigset_t none;
                ::sigemptyset (&none);
                ::sigprocmask (SIG_SETMASK, &none, nullptr);

                ::execv (program.c_str(), arguments);
                report (failure[1], errno);
                ::_exit (127);
            }

            if (opener < 0)
                report (failure[1], errno);

            ::_exit (0);
        }

        ::close (failure[1]);
        auto started = child > 0;

        if (started)
        {
            int error = 0;
            ssize_t got;

            do
                got = ::read (failure[0], &error, sizeof (error));
            while (got < 0 && errno == EINTR);

            started = got == 0;

            while (::waitpid (child, nullptr, 0) < 0 && errno == EINTR)
            {
            }
        }

        ::close (failure[0]);
        return started;
    }
} // namespace

bool openUrl (const juce::URL& url)
{
    if (auto& handler = urlHandler())
    {
        handler (url);
        return true;
    }

    return startOpener (url.toString (true));
}

bool openFile (const juce::File& file)
{
    if (auto& handler = fileHandler())
    {
        handler (file);
        return true;
    }

    return startOpener (file.getFullPathName());
}

void setUrlHandler (UrlHandler handler)
{
    urlHandler() = std::move (handler);
}

void setFileHandler (FileHandler handler)
{
    fileHandler() = std::move (handler);
}
} // namespace ExternalLauncher
