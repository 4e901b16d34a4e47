/*
 * Wraps a scaletempo element, or an identity element when scaletempo is missing, and keeps its
 * rate and its output timeline through pad probes. The sink-pad probe rewrites each TIME segment
 * entering the element so that it carries the current rate. The source-pad probe restamps every
 * buffer to follow the one before, rebases each segment on where the previous output ended, and
 * records the running time at which each file begins. That timeline is guarded by one mutex, taken
 * by the source probe on the streaming thread and by filesBegun and fileStart.
 */
#include "tempo_filter.h"

#include <QLoggingCategory>

#include <functional>

namespace velarin {
namespace {

Q_LOGGING_CATEGORY(tempoLog, "velarin.audio")

GstElement *makeScaletempo() {
    if (GstElement *scaletempo = gst_element_factory_make("scaletempo", nullptr))
        return scaletempo;
    // gst-plugins-good without its audiofx plugin: every file plays at its own speed.
    qCWarning(tempoLog) << "GStreamer's scaletempo is missing: the recitation speed cannot change";
    // identity passes audio through unchanged, so the element still links into the playbin.
    return gst_element_factory_make("identity", nullptr);
}

// Watches a pad of `element` until the returned function is called.
std::function<void()> addProbe(GstElement *element, const char *padName, GstPadProbeType types,
                               GstPadProbeCallback callback, gpointer self) {
    // The pad reference taken here is held by the returned function and dropped only after the
    // probe is removed.
    GstPad *pad = gst_element_get_static_pad(element, padName);
    // self reaches the callback as user data with no destroy function, so the probe must be
    // removed before the filter goes away, as the destructor does.
    const gulong probe = gst_pad_add_probe(pad, types, callback, self, nullptr);
    return [pad, probe] {
        gst_pad_remove_probe(pad, probe);
        gst_object_unref(pad);
    };
}

// Replaces the segment event a probe holds by one carrying `segment`.
void replaceSegment(GstPadProbeInfo *info, const GstSegment &segment) {
    GstEvent *original = GST_PAD_PROBE_INFO_EVENT(info);
    // The new event keeps the original's sequence number, so it still reads downstream as the same
    // event. The probe's data is replaced, so the reference to the original is given up.
    GstEvent *replacement = gst_event_new_segment(&segment);
    gst_event_set_seqnum(replacement, gst_event_get_seqnum(original));
    gst_event_unref(original);
    GST_PAD_PROBE_INFO_DATA(info) = replacement;
}

} // namespace

TempoFilter::TempoFilter() : m_element(makeScaletempo()) {
    // Sinks the floating reference, so the filter holds a reference of its own besides whatever
    // the playbin takes.
    gst_object_ref_sink(m_element);
    gst_segment_init(&m_segment, GST_FORMAT_TIME);
    m_removeProbes << addProbe(m_element, "sink", GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM,
                               &TempoFilter::onInput, this);
    // Flush events are needed as well as ordinary downstream events to see FLUSH_STOP, and buffers
    // are needed so they can be retimed.
    m_removeProbes << addProbe(m_element, "src",
                               static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM |
                                                            GST_PAD_PROBE_TYPE_EVENT_FLUSH |
                                                            GST_PAD_PROBE_TYPE_BUFFER),
                               &TempoFilter::onOutput, this);
}

// A pipeline may hold the element a little longer than the filter lives.
TempoFilter::~TempoFilter() {
    for (const auto &remove : m_removeProbes)
        remove();
    gst_object_unref(m_element);
}

qsizetype TempoFilter::filesBegun() const {
    std::lock_guard lock(m_timelineMutex);
    return m_fileStarts.size();
}

std::optional<GstClockTime> TempoFilter::fileStart(qsizetype index) const {
    std::lock_guard lock(m_timelineMutex);
    if (index >= m_fileStarts.size())
        return std::nullopt;
    return m_fileStarts[index];
}

GstPadProbeReturn TempoFilter::onInput(GstPad *, GstPadProbeInfo *info, gpointer self) {
    GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_SEGMENT)
        return GST_PAD_PROBE_OK;
    const GstSegment *original = nullptr;
    gst_event_parse_segment(event, &original);
    // Segments not in TIME format pass through unchanged.
    if (original->format != GST_FORMAT_TIME)
        return GST_PAD_PROBE_OK;
    GstSegment segment;
    gst_segment_copy_into(original, &segment);
    // The rate is read as the segment passes. For example, setRate(1.5) before a file's segment
    // arrives makes scaletempo play that whole file at 1.5.
    segment.rate = static_cast<TempoFilter *>(self)->rate();
    replaceSegment(info, segment);
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn TempoFilter::onOutput(GstPad *, GstPadProbeInfo *info, gpointer self) {
    auto *filter = static_cast<TempoFilter *>(self);
    // The lock is held for the whole probe, so readers never see a half-updated timeline.
    std::lock_guard lock(filter->m_timelineMutex);
    if (info->type & GST_PAD_PROBE_TYPE_BUFFER) {
        filter->retime(info);
        return GST_PAD_PROBE_OK;
    }
    GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
    switch (GST_EVENT_TYPE(event)) {
    case GST_EVENT_FLUSH_STOP: {
        gboolean resetTime = FALSE;
        gst_event_parse_flush_stop(event, &resetTime);
        // A flush that resets time starts the timeline over. The next segment keeps its own base
        // instead of the last end, and file indices count again from 0.
        if (resetTime) {
            filter->m_hasOutput = false;
            filter->m_fileStarts.clear();
        }
        break;
    }
    case GST_EVENT_STREAM_START:
        // A stream-start resent with the same sequence number, as after a flush, does not mark a
        // new file.
        if (gst_event_get_seqnum(event) != filter->m_lastStreamStart) {
            filter->m_lastStreamStart = gst_event_get_seqnum(event);
            filter->m_fileStarting = true;
        }
        break;
    case GST_EVENT_SEGMENT:
        filter->beginSegment(info);
        break;
    default:
        break;
    }
    return GST_PAD_PROBE_OK;
}

// Each buffer follows the one before without a gap or an overlap.
void TempoFilter::retime(GstPadProbeInfo *info) {
    // make_writable may hand back a copy, which is why the probe's data is set to the buffer it
    // returns.
    GstBuffer *buffer = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(info));
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    // A buffer without a duration keeps its timestamp and does not move the timeline.
    if (!GST_BUFFER_DURATION_IS_VALID(buffer))
        return;
    GST_BUFFER_PTS(buffer) = m_nextTimestamp;
    m_nextTimestamp += GST_BUFFER_DURATION(buffer);
    // Example: with segment start 0 and base 5 s, after a hundred 20 ms buffers the next timestamp
    // is 2 s and the output ends at running time 7 s.
    m_endRunningTime = m_segment.base + (m_nextTimestamp - m_segment.start);
    m_hasOutput = true;
}

// A file's segment starts where the output of the file before it ended.
void TempoFilter::beginSegment(GstPadProbeInfo *info) {
    const GstSegment *original = nullptr;
    gst_event_parse_segment(GST_PAD_PROBE_INFO_EVENT(info), &original);
    if (original->format != GST_FORMAT_TIME)
        return;
    gst_segment_copy_into(original, &m_segment);
    // Before any output since the start or since a resetting flush, the segment keeps the base it
    // came with.
    if (m_hasOutput)
        m_segment.base = m_endRunningTime;
    // Timestamps restart at the segment's start, so the first buffer's running time equals the new
    // base.
    m_nextTimestamp = m_segment.start;
    // Only the first segment after a new stream-start records a file start. If the previous file's
    // output ended at 7 s, 7 s is appended.
    if (m_fileStarting) {
        m_fileStarting = false;
        m_fileStarts.append(m_segment.base);
    }
    replaceSegment(info, m_segment);
}

} // namespace velarin
