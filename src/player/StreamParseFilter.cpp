#include "player/StreamParseFilter.h"

#include <gst/base/gsttypefindhelper.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>

namespace vizo {
namespace {

constexpr auto kProbeTimeout = std::chrono::seconds(5);
constexpr std::size_t kTypeFindBytes = 4096;

// What the demuxer announced while the probe pipeline ran (streaming thread -> caller).
struct ProbeResult {
  std::mutex mutex;
  std::condition_variable done;
  // Also the wait's condition, so a signal sent before the wait begins is not lost and a spurious
  // wake-up does not end it.
  bool finished = false;
  bool failed = false;
  std::string error;                                      // the demuxer's own words, when it failed
  std::vector<std::pair<std::string, std::string>> pads;  // pad name, caps name
};

void OnProbePad(GstElement*, GstPad* pad, gpointer data) {
  auto* result = static_cast<ProbeResult*>(data);
  // A pad without caps is still recorded, with an empty caps name, which PinKind files under
  // "Data".
  GstCapsPtr caps(gst_pad_get_current_caps(pad));
  std::string capsName;
  if (caps && gst_caps_get_size(caps.get()) > 0)
    capsName = gst_structure_get_name(gst_caps_get_structure(caps.get(), 0));
  gchar* name = gst_pad_get_name(pad);
  std::lock_guard lock(result->mutex);
  result->pads.emplace_back(name ? name : "", capsName);
  g_free(name);
}

void OnProbeNoMorePads(GstElement*, gpointer data) {
  auto* result = static_cast<ProbeResult*>(data);
  std::lock_guard lock(result->mutex);
  result->finished = true;
  result->done.notify_all();
}

// Runs on the thread that posts the message, so the probe needs no main loop. With GST_BUS_DROP
// the handler has to release the message itself, which GstMessagePtr does on return.
GstBusSyncReply OnProbeMessage(GstBus*, GstMessage* dropped, gpointer data) {
  const GstMessagePtr message(dropped);
  const GstMessageType type = GST_MESSAGE_TYPE(message.get());
  if (type == GST_MESSAGE_ERROR || type == GST_MESSAGE_EOS) {
    auto* result = static_cast<ProbeResult*>(data);
    std::string error;
    if (type == GST_MESSAGE_ERROR) {
      GError* gerror = nullptr;
      gst_message_parse_error(message.get(), &gerror, nullptr);
      if (gerror && gerror->message) error = gerror->message;
      g_clear_error(&gerror);
    }
    std::lock_guard lock(result->mutex);
    if (result->error.empty()) result->error = error;
    // An error or end of stream counts as failure only before no-more-pads. The probe's demuxer
    // pads are linked to nothing, so it may stop with an error once it pushes data, and by then
    // the stream list is complete.
    if (!result->finished) result->failed = true;
    result->finished = true;
    result->done.notify_all();
  }
  return GST_BUS_DROP;
}

// The demuxer with the highest rank for the file's container, found from its first bytes.
std::string FindDemuxer(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(kTypeFindBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  // A file that is empty or cannot be opened ends here; Load then reports its format as not
  // recognised.
  if (head.empty()) return {};
  GstCapsPtr caps(
      gst_type_find_helper_for_data(nullptr, reinterpret_cast<const guint8*>(head.data()), head.size(), nullptr));
  if (!caps) return {};
  GList* all = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DEMUXER, GST_RANK_MARGINAL);
  // FALSE accepts a demuxer whose sink caps merely overlap the found caps instead of covering them
  // entirely.
  GList* fitting = gst_element_factory_list_filter(all, caps.get(), GST_PAD_SINK, FALSE);
  fitting = g_list_sort(fitting, gst_plugin_feature_rank_compare_func);
  // The sort puts the highest rank first. The name is copied before the lists drop their
  // references to the factories.
  std::string name = fitting ? gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(fitting->data)) : "";
  gst_plugin_feature_list_free(fitting);
  gst_plugin_feature_list_free(all);
  return name;
}

// Sorts by caps name prefix; whatever matches none, an empty name included, is "Data".
std::string PinKind(const std::string& capsName) {
  // Motion JPEG, common in older cameras' AVI files, comes out of the demuxer as pictures.
  if (capsName.rfind("video/", 0) == 0 || capsName.rfind("image/", 0) == 0) return "Video";
  if (capsName.rfind("audio/", 0) == 0) return "Audio";
  if (capsName.rfind("text/", 0) == 0 || capsName.rfind("subtitle/", 0) == 0 ||
      capsName.rfind("application/x-subtitle", 0) == 0) {
    return "Text";
  }
  return "Data";
}

}  // namespace

bool CStreamParseFilter::Load(const std::string& utf8Path, std::uint8_t sourceFlag) {
  path_ = utf8Path;
  pins_.clear();
  durationNs_ = 0;
  problem_.clear();
  records_ = std::make_unique<CRecordSource>(utf8Path);
  records_->SetSourceFlag(sourceFlag);
  demuxerFactory_ = FindDemuxer(utf8Path);
  if (demuxerFactory_.empty()) {
    problem_ = "not a video recording (its format is not recognised)";
    return false;
  }

  // A short pipeline that only parses the container: the demuxer announces its streams,
  // and nothing is decoded.
  GstElementPtr pipeline(GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new("source probe"))));
  GstElement* bin = pipeline.get();
  GstElement* last = AddTo(GST_BIN(bin));
  if (!last) return false;
  ProbeResult result;
  g_signal_connect(last, "pad-added", G_CALLBACK(OnProbePad), &result);
  g_signal_connect(last, "no-more-pads", G_CALLBACK(OnProbeNoMorePads), &result);
  GstBusPtr bus(gst_element_get_bus(bin));
  gst_bus_set_sync_handler(bus.get(), OnProbeMessage, &result, nullptr);

  // PAUSED is enough to make the demuxer read the file. The change usually completes
  // asynchronously, so only an outright failure is caught here and the rest is left to the wait.
  bool ok = gst_element_set_state(bin, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE;
  bool timedOut = false;
  if (ok) {
    std::unique_lock lock(result.mutex);
    timedOut = !result.done.wait_for(lock, kProbeTimeout, [&] { return result.finished; });
    ok = !timedOut && !result.failed;
  }
  // The length is known once the streams are: a file whose streams cannot all be shown
  // (three or four cameras) still has it.
  gint64 duration = 0;
  // Asked while the pipeline is still paused, because the demuxer forgets the file on the way to
  // NULL. An unknown length leaves durationNs_ at 0.
  if (ok && gst_element_query_duration(last, GST_FORMAT_TIME, &duration) && duration > 0) durationNs_ = duration;
  // The callbacks point at result on this stack frame, so they must be over before Load returns;
  // this is also why the pads can be read below without the lock.
  gst_element_set_state(bin, GST_STATE_NULL);  // joins the streaming thread
  gst_bus_set_sync_handler(bus.get(), nullptr, nullptr, nullptr);
  if (!ok) {
    std::lock_guard lock(result.mutex);
    problem_ = timedOut               ? "the file could not be read in time (it may be damaged or on a slow disk)"
               : result.error.empty() ? "the file is damaged or incomplete"
                                      : "the file is damaged or incomplete (" + result.error + ")";
    return false;
  }

  if (result.pads.empty()) problem_ = "the recording holds no streams";
  int counts[4] = {};
  for (const auto& [padName, capsName] : result.pads) {
    const std::string kind = PinKind(capsName);
    int& count = counts[kind == "Video" ? 0 : kind == "Audio" ? 1 : kind == "Text" ? 2 : 3];
    // Each kind counts from 1: video, audio and video pads become "Video 1", "Audio 1" and "Video
    // 2". The last field is true for uncompressed audio.
    pins_.push_back({kind + " " + std::to_string(++count), padName, capsName == "audio/x-raw"});
  }
  // Tells the record source whether the file announces records, so it can say so when they
  // cannot be read.
  records_->SetTextStreamExpected(counts[2] + counts[3] > 0);
  return !pins_.empty();
}

GstElement* CStreamParseFilter::AddTo(GstBin* bin, const std::string& nameSuffix) {
  GstElement* source = gst_element_factory_make("filesrc", ("file source" + nameSuffix).c_str());
  GstElement* demuxer = gst_element_factory_make(demuxerFactory_.c_str(), ("CLStreamParseFilter" + nameSuffix).c_str());
  if (!source || !demuxer) {
    if (source) gst_object_unref(gst_object_ref_sink(source));
    if (demuxer) gst_object_unref(gst_object_ref_sink(demuxer));
    return nullptr;
  }
  g_object_set(source, "location", path_.c_str(), nullptr);
  gst_bin_add_many(bin, source, demuxer, nullptr);
  return gst_element_link(source, demuxer) ? demuxer : nullptr;
}

}  // namespace vizo
