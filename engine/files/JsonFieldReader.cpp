/*
 * Reads a JSON document through small readers, each a pointer to one value plus its path, and
 * gathers what is wrong in a State they share. Field and Entry step down to a child, Checked adds
 * a shape test for Object and List, and Problem is where every complaint is recorded. Readers
 * point into the document and do not copy it, so it must stay alive and unchanged while they are
 * used. ReportUnknownFields compares the object with the names asked of that same reader, so it
 * belongs after the other reads.
 */
#include "engine/files/JsonFieldReader.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace engine {

namespace detail {

std::string DescribeJson(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "nothing";
        case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::string: {
            // Long texts are cut: the message is about the field, not its whole content.
            std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            // The dumped text includes its quotes: 36 bytes are kept and the three dots and a
            // closing quote bring it to 40.
            if (text.size() > 40) text = text.substr(0, 36) + "...\"";
            return "the text " + text;
        }
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "the number " + value.dump();
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::object: return "an object";
        default: return value.type_name();
    }
}

}  // namespace detail

// Held by shared_ptr in every reader of one document, so a problem found through one is seen by
// all, even after the first reader is gone.
struct JsonFieldReader::State {
    std::string source;
    JsonFailurePolicy policy;
    Log log;
    std::vector<JsonFieldProblem> problems;
    // Names asked for that the document does not have; a deque, so views of them stay valid.
    std::deque<std::string> askedNames;
};

JsonFieldReader::JsonFieldReader(const nlohmann::json& document, std::string source, JsonFailurePolicy policy, Log log)
    : JsonFieldReader(document, std::string(), Presence::Present,
                      std::make_shared<State>(State{std::move(source), policy, std::move(log), {}, {}})) {}

JsonFieldReader::JsonFieldReader(const nlohmann::json& value, std::string path, Presence presence,
                                 std::shared_ptr<State> state)
    : value_(&value), path_(std::move(path)), presence_(presence), state_(std::move(state)) {}

const std::string& JsonFieldReader::Source() const { return state_->source; }

JsonFailurePolicy JsonFieldReader::Policy() const { return state_->policy; }

// Turning Missing into Absent is what keeps the report to one. That change is in this reader only:
// another Field call for the same name gives a fresh Missing reader, which can report again.
bool JsonFieldReader::Require() {
    if (Stopped()) return false;
    if (presence_ == Presence::Missing) {
        Problem("is missing");
        presence_ = Presence::Absent;
    }
    return presence_ == Presence::Present;
}

JsonFieldReader JsonFieldReader::Field(std::string_view name) {
    if (presence_ == Presence::Present && !value_->is_object()) {
        Problem("should be an object, found " + Describe(*value_));
        // One report for this value, however many fields are asked of it.
        presence_ = Presence::Absent;
    }
    const nlohmann::json* found = Lookup(name);
    // A child of a Missing or Absent reader is Absent, not Missing. If "a" is not there, reading
    // "a.b" through it therefore adds no problem of its own.
    if (presence_ != Presence::Present) return JsonFieldReader(Null(), Join(name), Presence::Absent, state_);
    if (found == nullptr) return JsonFieldReader(Null(), Join(name), Presence::Missing, state_);
    return JsonFieldReader(*found, Join(name), Presence::Present, state_);
}

JsonFieldReader JsonFieldReader::Entry(std::string_view name) {
    // Anything but a present object goes through Field, which reports a wrong shape in the usual
    // way.
    if (presence_ != Presence::Present || !value_->is_object()) return Field(name);
    const auto found = value_->find(name);
    if (found == value_->end()) return JsonFieldReader(Null(), Join(name), Presence::Missing, state_);
    return JsonFieldReader(*found, Join(name), Presence::Present, state_);
}

JsonFieldReader JsonFieldReader::Object(std::string_view name, Need need) {
    return Checked(name, need, &JsonFieldReader::ExpectObject);
}

JsonFieldReader JsonFieldReader::List(std::string_view name, Need need) {
    return Checked(name, need, &JsonFieldReader::ExpectList);
}

std::size_t JsonFieldReader::Size() const { return IsPresent() && value_->is_array() ? value_->size() : 0; }

JsonFieldReader JsonFieldReader::Element(std::size_t index) const {
    const bool there = IsPresent() && value_->is_array() && index < value_->size();
    JsonFieldReader element(there ? (*value_)[index] : Null(), path_ + "[" + std::to_string(index) + "]",
                            there ? Presence::Present : Presence::Absent, state_);
    // Passed down so that a wrong element in a list read by Get also says what is used instead.
    element.fallback_ = fallback_;
    return element;
}

// The pointer is into the document. A field holding JSON null gives a pointer to that null; only a
// field that is not there gives nullptr.
const nlohmann::json* JsonFieldReader::Find(std::string_view name) { return Lookup(name); }

// Unlike Find, this does not mark the name known, so a field only tested here is still listed by
// ReportUnknownFields.
bool JsonFieldReader::Has(std::string_view name) const {
    return IsPresent() && value_->is_object() && value_->contains(name);
}

void JsonFieldReader::MarkKnown(std::string_view name) { Lookup(name); }

// False also once the read has stopped, even when the value is an object, because Require fails
// first.
bool JsonFieldReader::ExpectObject() {
    if (!Require()) return false;
    if (!value_->is_object()) return Problem("should be an object, found " + Describe(*value_));
    return true;
}

bool JsonFieldReader::ExpectList() {
    if (!Require()) return false;
    if (!value_->is_array()) return Problem("should be a list, found " + Describe(*value_));
    return true;
}

void JsonFieldReader::ReportUnknownFields() {
    if (!IsPresent() || !value_->is_object()) return;
    const auto isKnown = [this](const std::string& key) {
        return std::find(known_.begin(), known_.end(), key) != known_.end();
    };
    // Most objects hold only known fields: the message is built only for one that does not.
    bool anyUnknown = false;
    for (const auto& [key, value] : value_->items()) anyUnknown = anyUnknown || !isKnown(key);
    if (!anyUnknown) return;
    std::string knownNames;
    for (std::string_view name : known_) knownNames += fmt::format("{}{}", knownNames.empty() ? "" : ", ", name);
    const std::string what = known_.empty() ? std::string("is not a known field; this object has none")
                                            : fmt::format("is not a known field (known: {})", knownNames);
    for (const auto& [key, value] : value_->items()) {
        if (isKnown(key)) continue;
        // Reported through a reader for the unknown field itself, so the problem carries that
        // field's path and not the object's.
        JsonFieldReader(value, Join(key), Presence::Present, state_).Problem(what);
    }
}

// Always returns false, so a failing check can end with `return Problem(...)`. The problem is kept
// under every policy, but logged only under LogAndGoOn. With a fallback set, the text becomes
// `should be a number, found the text "left"; using the default`.
bool JsonFieldReader::Problem(std::string_view what) const {
    State& state = *state_;
    if (Stopped()) return false;
    std::string text(what);
    if (!fallback_.empty()) text += fmt::format("; {}", fallback_);
    state.problems.push_back(JsonFieldProblem{path_, std::move(text)});
    if (state.policy == JsonFailurePolicy::LogAndGoOn) {
        const std::string message = Message(state.problems.back());
        if (state.log) {
            state.log(message);
        } else {
            Debug::LogWarning(message);
        }
    }
    return false;
}

// Also true under LogAndGoOn after a logged problem, although reading went on with defaults.
bool JsonFieldReader::Failed() const { return !state_->problems.empty(); }

int JsonFieldReader::ProblemCount() const { return static_cast<int>(state_->problems.size()); }

const std::vector<JsonFieldProblem>& JsonFieldReader::Problems() const { return state_->problems; }

std::string JsonFieldReader::Message(const JsonFieldProblem& problem) const {
    return FormatMessage(state_->source, problem.path, problem.what);
}

std::vector<std::string> JsonFieldReader::Messages() const {
    std::vector<std::string> messages;
    messages.reserve(state_->problems.size());
    for (const JsonFieldProblem& problem : state_->problems) messages.push_back(Message(problem));
    return messages;
}

std::string JsonFieldReader::FormatMessage(std::string_view source, std::string_view path, std::string_view what) {
    std::string message;
    if (!source.empty()) message = fmt::format("{}: ", source);
    if (!path.empty()) message += fmt::format("field \"{}\" ", path);
    message += what;
    return message;
}

// Tests the shared problems, so a failure in one branch of the document stops readers in all the
// others.
bool JsonFieldReader::Stopped() const {
    return state_->policy == JsonFailurePolicy::StopAtFirstError && !state_->problems.empty();
}

const nlohmann::json* JsonFieldReader::Lookup(std::string_view name) {
    const bool inObject = IsPresent() && value_->is_object();
    // end() may be called on a value of any type, whereas find(name) is only reached for an
    // object; `there` keeps the end iterator from being dereferenced.
    auto found = inObject ? value_->find(name) : value_->end();
    const bool there = inObject && found != value_->end();
    if (known_.empty()) known_.reserve(16);
    if (std::find(known_.begin(), known_.end(), name) == known_.end()) {
        // Views of the document's keys: copying every name asked for would cost more than reading.
        known_.emplace_back(there ? std::string_view(found.key()) : state_->askedNames.emplace_back(name));
    }
    return there ? &*found : nullptr;
}

JsonFieldReader JsonFieldReader::Checked(std::string_view name, Need need, bool (JsonFieldReader::*expect)()) {
    JsonFieldReader field = Field(name);
    // A missing optional field becomes Absent before the check, so it is not reported. A field
    // that is there with the wrong shape is a problem even when optional: `"nodes": null` read by
    // List gives "should be a list, found nothing".
    if (field.presence_ == Presence::Missing && need == Optional) field.presence_ = Presence::Absent;
    if (field.presence_ != Presence::Absent && !(field.*expect)()) field.presence_ = Presence::Absent;
    return field;
}

// "nodes[3]" and "x" give "nodes[3].x"; at the document itself the path is empty and the name
// stands alone, without a leading dot.
std::string JsonFieldReader::Join(std::string_view name) const {
    if (path_.empty()) return std::string(name);
    std::string path;
    path.reserve(path_.size() + 1 + name.size());
    return path.append(path_).append(".").append(name);
}

// Gives readers without a value something to point at, so `value_` is never null. Being static, it
// outlives the readers that refer to it.
const nlohmann::json& JsonFieldReader::Null() {
    static const nlohmann::json null;
    return null;
}

}  // namespace engine
