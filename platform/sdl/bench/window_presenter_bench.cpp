// Measures the window presenter on a real display (run it under Xvfb when
// there is none): the processor time that the usual ways of waiting for input
// cost, and the time from an input event to the frame that shows its answer.
//
//   Xvfb :99 & DISPLAY=:99 ./window_presenter_bench [seconds per wait]
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/platform.h"
#include "platform/sdl/window_presenter.h"

namespace {

double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void FillScreen(uint8_t colour) {
  for (uint16_t bank = 0; bank < 5; ++bank) {
    platform::VesaSetWindow(0, bank);
    uint8_t* window = platform::VideoWriteWindow();
    for (uint32_t i = 0; i < 65536; ++i) window[i] = static_cast<uint8_t>(colour + (i >> 12));
  }
}

// Runs the wait for the given time and returns the share of one core it used.
double CpuShare(double seconds, const std::function<void()>& pollOnce) {
  const double cpuBefore = ProcessSeconds();
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) pollOnce();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return (ProcessSeconds() - cpuBefore) / wall;
}

void ReaderWait() {
  uint16_t buttons, x, y;
  platform::MouseGetStatus(buttons, x, y);
  platform::KeyWaiting();
}

void IntroWait() {
  platform::BiosTickCount();
  platform::KeyWaiting();
}

void RetraceWait() {
  while ((platform::PortIn(0x3DA) & 0x08) != 0) {
  }
  while ((platform::PortIn(0x3DA) & 0x08) == 0) {
  }
  platform::KeyWaiting();
}

// Key presses injected from another thread at uneven times; the program
// answers each by repainting the screen. The latency is the time from the
// event to the first frame shown after the program read the key.
void MeasureLatency(int presses) {
  std::atomic<uint64_t> injectedAt{0};
  std::atomic<bool> stop{false};
  std::thread injector([&] {
    for (int i = 0; i < presses && !stop; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(70 + (i * 37) % 90));
      SDL_Event event{};
      event.type = SDL_KEYDOWN;
      event.key.keysym.sym = SDLK_PAGEDOWN;
      injectedAt = pc::NowMicroseconds();
      SDL_PushEvent(&event);
    }
  });
  std::vector<double> latencies;
  uint8_t colour = 1;
  while (static_cast<int>(latencies.size()) < presses) {
    if (!platform::KeyWaiting()) {
      uint16_t buttons, x, y;
      platform::MouseGetStatus(buttons, x, y);
      continue;
    }
    const uint64_t at = injectedAt;
    platform::ReadKeyByte();
    platform::ReadKeyByte();
    FillScreen(colour += 16);
    const uint64_t shownBefore = sdl_window::PresentCount();
    while (sdl_window::PresentCount() == shownBefore) ReaderWait();
    latencies.push_back(static_cast<double>(sdl_window::LastPresentMicroseconds() - at) / 1000.0);
  }
  stop = true;
  injector.join();
  std::sort(latencies.begin(), latencies.end());
  std::printf("input to frame: median %.1f ms, 90th percentile %.1f ms, worst %.1f ms (%d key presses)\n",
              latencies[latencies.size() / 2], latencies[latencies.size() * 9 / 10], latencies.back(),
              presses);
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
  if (!sdl_window::Open({1, false})) {
    std::fprintf(stderr, "no display: run this under Xvfb (Xvfb :99 & DISPLAY=:99 %s)\n", argv[0]);
    return 1;
  }
  pc::ResetMachine(pc::MachineConfig{});
  sdl_window::Install();
  std::printf("video driver %s\n", SDL_GetCurrentVideoDriver());
  std::printf("text mode, ReadKeyByte-style poll:     %.2f%% of one core\n",
              100 * CpuShare(seconds, [] { platform::KeyWaiting(); }));
  platform::VesaSetMode(0x101);
  FillScreen(0);
  std::printf("640x480, keyboard and mouse polls:    %.2f%% of one core\n",
              100 * CpuShare(seconds, ReaderWait));
  std::printf("640x480, tick count and keyboard:     %.2f%% of one core\n",
              100 * CpuShare(seconds, IntroWait));
  std::printf("640x480, retrace waits and keyboard:  %.2f%% of one core\n",
              100 * CpuShare(seconds, RetraceWait));
  MeasureLatency(40);
  sdl_window::Close();
  return 0;
}
