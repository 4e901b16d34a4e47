#pragma once

#include <QElapsedTimer>
#include <QList>

#include <functional>

class QQuickWindow;

namespace velarin {

class ProviderContainer;

// What the benchmarks of the real window share: the event loop run as the application runs it,
// waiting for a frame, and the median of their measures.
namespace bench {

// One pass of the event loop as the application's own loop runs it: objects handed to
// deleteLater (a page the navigator let go of) are deleted too, which processEvents leaves out.
void runEventLoopOnce();
// Runs the event loop until `done` holds, then until the window has shown it in a frame.
void waitUntilPainted(QQuickWindow &window, const std::function<bool()> &done);
double millisecondsSince(const QElapsedTimer &clock);
double median(QList<double> values);
// The services the start-up initialises before the first screen reads anything.
void startServices(ProviderContainer &container);

} // namespace bench
} // namespace velarin
