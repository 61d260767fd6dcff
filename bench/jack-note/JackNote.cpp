// A JACK client that plays one sustained note into the server, for measuring the standalone
// application while a signal comes in (scripts/measure-editor-cpu builds and runs it; not part of
// the product). The pitch glides up and down by a number of cents, as a string does while it
// is being tuned.
//
//   JackNote [name, default bassnote] [Hz, default 41.2] [dBFS, default -12] [cents, default 20]
//            [glide period in seconds, default 4]
//
// Runs until it is stopped by a signal.
#include <jack/jack.h>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace
{
struct Note
{
    jack_port_t* port = nullptr;
    double sampleRate = 48000.0;
    double frequency = 41.2, amplitude = 0.25, cents = 20.0, period = 4.0;
    double phase = 0.0, time = 0.0;
};

std::atomic<bool> running { true };

int process (jack_nframes_t frames, void* arg)
{
    auto& note = *static_cast<Note*> (arg);
    auto* out = static_cast<float*> (jack_port_get_buffer (note.port, frames));
    const double twoPi = 6.283185307179586;

    for (jack_nframes_t i = 0; i < frames; ++i)
    {
        const double glide = note.cents / 1200.0 * std::sin (twoPi * note.time / note.period);
        note.phase += twoPi * note.frequency * std::exp2 (glide) / note.sampleRate;
        if (note.phase > twoPi)
            note.phase -= twoPi;
        note.time += 1.0 / note.sampleRate;
        out[i] = (float) (note.amplitude * std::sin (note.phase));
    }
    return 0;
}

void stop (int) { running = false; }
} // namespace

int main (int argc, char** argv)
{
    const char* name = argc > 1 ? argv[1] : "bassnote";
    Note note;
    note.frequency = argc > 2 ? std::atof (argv[2]) : 41.2;
    note.amplitude = std::pow (10.0, (argc > 3 ? std::atof (argv[3]) : -12.0) / 20.0);
    note.cents = argc > 4 ? std::atof (argv[4]) : 20.0;
    note.period = argc > 5 ? std::atof (argv[5]) : 4.0;

    jack_status_t status {};
    auto* client = jack_client_open (name, JackNoStartServer, &status);
    if (client == nullptr)
    {
        std::fprintf (stderr, "JackNote: no JACK server (status 0x%x)\n", (unsigned) status);
        return 1;
    }

    note.sampleRate = jack_get_sample_rate (client);
    note.port = jack_port_register (client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    jack_set_process_callback (client, process, &note);

    if (note.port == nullptr || jack_activate (client) != 0)
    {
        std::fprintf (stderr, "JackNote: could not start\n");
        jack_client_close (client);
        return 1;
    }

    std::signal (SIGINT, stop);
    std::signal (SIGTERM, stop);
    while (running)
        usleep (100000);

    jack_client_close (client);
    return 0;
}
