#pragma once

#include <gst/gst.h>

#include <QList>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

namespace velarin {

// Plays speech faster or slower at its own pitch: GStreamer's scaletempo, placed as a playbin's
// audio filter, at a rate that holds from the first sample of every file however the files follow
// one another.
//
// GStreamer takes a rate from a seek, which applies to the file playing only and begins with a
// flush. Here each file's segment is given the rate on its way into scaletempo instead, so a file
// queued behind another starts at the rate too. scaletempo keeps about 50 ms of the previous file
// in its window across the change of file, and the playbin's timeline counts the previous file at
// its own speed; both would open a gap or an overlap that the sink fills with silence or cuts.
// The filter's output is therefore timed anew, each sample right after the one before, and each
// file's segment starts where the previous file's output ended.
//
// One filter serves one run of the pipeline: scaletempo keeps samples of an earlier run in its
// window (even memory it has freed), so a pipeline started again takes a new filter.
class TempoFilter {
public:
    TempoFilter();
    ~TempoFilter();
    TempoFilter(const TempoFilter &) = delete;
    TempoFilter &operator=(const TempoFilter &) = delete;

    // The element to hand to the playbin as its "audio-filter".
    GstElement *element() const { return m_element; }
    // From the next file, or the next flushing seek, on.
    void setRate(double rate) { m_rate.store(rate); }
    double rate() const { return m_rate.load(); }
    // How many files' output has begun since the last flush.
    qsizetype filesBegun() const;
    // The running time at which file `index` (counted since the last flush) begins to sound;
    // none when its output has not begun.
    std::optional<GstClockTime> fileStart(qsizetype index) const;

private:
    static GstPadProbeReturn onInput(GstPad *pad, GstPadProbeInfo *info, gpointer self);
    static GstPadProbeReturn onOutput(GstPad *pad, GstPadProbeInfo *info, gpointer self);
    void retime(GstPadProbeInfo *info);
    void beginSegment(GstPadProbeInfo *info);

    GstElement *m_element = nullptr;
    QList<std::function<void()>> m_removeProbes;
    std::atomic<double> m_rate{1.0};

    // The output timeline, kept by the streaming thread; a flush comes from the seeking thread
    // and the player reads the files' starts.
    mutable std::mutex m_timelineMutex;
    QList<GstClockTime> m_fileStarts;
    GstSegment m_segment;
    GstClockTime m_nextTimestamp = 0;
    GstClockTime m_endRunningTime = 0;
    bool m_hasOutput = false;
    bool m_fileStarting = false;
    // A stream-start event is sent again, unchanged, after a flush; only a new one begins a file.
    guint32 m_lastStreamStart = GST_SEQNUM_INVALID;
};

} // namespace velarin
