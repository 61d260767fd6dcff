#include "engine/presets/SafeFiles.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFiles
{
namespace
{
    bool isRegularWithin (const struct stat& info, std::size_t maxBytes)
    {
        return S_ISREG (info.st_mode) && info.st_size >= 0 && (std::size_t) info.st_size <= maxBytes;
    }

    constexpr const char* temporaryMark = ".tmp";
    constexpr int temporaryDigits = 8;
    static_assert (std::char_traits<char>::length (temporaryMark) + temporaryDigits == temporarySuffixBytes);

    juce::String temporaryNameFor (const juce::File& target, juce::Random& random)
    {
        const auto suffix = juce::String::toHexString ((juce::int64) (juce::uint32) random.nextInt()).paddedLeft ('0', temporaryDigits);
        return target.getFullPathName() + temporaryMark + suffix;
    }

    // A rename is only lasting once the folder that holds the name is on disk too. A file
    // system that cannot sync a folder says so with EINVAL; there is nothing more to do there.
    bool syncFolderOf (const juce::File& file)
    {
        const int fd = ::open (file.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

        if (fd < 0)
            return false;

        const bool synced = ::fsync (fd) == 0 || errno == EINVAL;
        ::close (fd);
        return synced;
    }

    bool writeAll (int fd, const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const char*> (data);

        while (size > 0)
        {
            const auto written = ::write (fd, bytes, size);

            if (written < 0 && errno == EINTR)
                continue;

            if (written <= 0)
                return false;

            // A write may take only part: if 60 of 100 bytes go, the next pass sends the other 40.
            bytes += written;
            size -= (std::size_t) written;
        }

        return true;
    }
} // namespace

bool isRegularFileWithin (const juce::File& file, std::size_t maxBytes)
{
    const auto path = file.getFullPathName();
    struct stat info {};
    return path.isNotEmpty() && ::stat (path.toRawUTF8(), &info) == 0 && isRegularWithin (info, maxBytes);
}

std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, std::size_t maxBytes)
{
    const auto path = file.getFullPathName();

    if (path.isEmpty())
        return {};

    // Non-blocking, so that opening a pipe with no writer returns at once; the type is then
    // checked on the open descriptor, which a swap of the path cannot change.
    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);

    if (fd < 0)
        return {};

    std::optional<juce::MemoryBlock> result;
    struct stat info {};

    if (::fstat (fd, &info) == 0 && isRegularWithin (info, maxBytes))
    {
        juce::MemoryBlock content ((size_t) info.st_size + 1);
        std::size_t filled = 0;
        bool failed = false;

        // One byte more than the size found, to notice a file that grew meanwhile.
        while (filled < content.getSize())
        {
            const auto got = ::read (fd, static_cast<char*> (content.getData()) + filled, content.getSize() - filled);

            if (got < 0 && errno == EINTR)
                continue;

            if (got < 0)
                failed = true;

            // Zero is the end of the file; an error also stops here, but failed keeps the partial
            // content from being returned.
            if (got <= 0)
                break;

            filled += (std::size_t) got;
        }

        if (! failed && filled <= maxBytes)
        {
            content.setSize (filled);
            result = std::move (content);
        }
    }

    ::close (fd);
    return result;
}

bool writeReplacing (const juce::File& target, const void* data, std::size_t size)
{
    if (target.getFullPathName().isEmpty())
        return false;

    // A fresh name each time; one left behind by an interrupted save is never reused.
    juce::Random random;
    juce::String temporary;
    int fd = -1;

    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt)
    {
        temporary = temporaryNameFor (target, random);
        fd = ::open (temporary.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);

        if (fd < 0 && errno != EEXIST)
            return false;
    }

    if (fd < 0)
        return false;

    bool ok = writeAll (fd, data, size);
    ok = ok && ::fsync (fd) == 0;
    ok = (::close (fd) == 0) && ok;
    ok = ok && ::rename (temporary.toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;

    if (! ok)
    {
        ::unlink (temporary.toRawUTF8());
        return false;
    }

    return syncFolderOf (target);
}
} // namespace SafeFiles
