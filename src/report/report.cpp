// The mission report: the mission in memory turned into the values of the page's template, in
// the words the editor's screens use.
#include "report/report.h"

#include <cstring>
#include <string>
#include <vector>

#include "mission/fields.h"
#include "mission/format.h"
#include "mission/grouplabel.h"
#include "mission/iffcolour.h"
#include "mission/message.h"
#include "mission/names.h"
#include "mission/tieclass.h"
#include "mission/wording.h"
#include "platform/cp437.h"
#include "report/findings.h"
#include "report/map.h"
#include "report/mustache.h"
#include "report/page.h"

namespace report {
namespace {

using kainjow::mustache::data;
using kainjow::mustache::mustache;

constexpr char kGeneratorName[] = "qav";

// The PC text screen's sixteen colours in CSS, by colour number, and their names.
const char* const kCssColours[16] = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};
const char* const kColourNames[16] = {
    "black",     "blue",       "green",       "cyan",       "red",        "magenta",
    "brown",     "light gray", "dark gray",   "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow", "white",
};

const char* CssColour(int number) { return kCssColours[number & 15]; }

// A text field of the mission, up to its NUL: code page 437, as the screens show it.
std::string Field(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}
template <size_t N>
std::string Field(const char (&field)[N]) {
  return Field(field, N);
}

// Code page 437 text, as the screens show it (names of the mission in the editor's wording
// included), in UTF-8.
std::string Glyphs(const std::string& shown) {
  std::string out;
  cp437::AppendGlyphs(out, reinterpret_cast<const uint8_t*>(shown.data()), shown.size());
  return out;
}

// A value of the page: screen text, which goes out in UTF-8; Utf8 for text that already is.
data Text(const std::string& shown) { return data(Glyphs(shown)); }
data Utf8(const std::string& s) { return data(s); }
data Number(long n) { return data(std::to_string(n)); }
data List() { return data(data::type::list); }

const char* Plural(long n, const char* one, const char* many) { return n == 1 ? one : many; }

std::string Anchor(const char* kind, int index) { return Format("%s-%d", kind, index + 1); }
std::string GroupAnchor(int index) { return Anchor("fg", index); }
std::string MessageAnchor(int index) { return Anchor("msg", index); }

data Findings(const std::vector<bool>& described, data& page) {
  const std::vector<Finding> found = FindProblems();
  data list = List();
  for (const Finding& f : found) {
    data item;
    item.set("where", Utf8(f.where));
    item.set("field", Utf8(f.field));
    item.set("what", Utf8(f.what));
    std::string anchor;
    if (f.group >= 0 && described[f.group]) anchor = GroupAnchor(f.group);
    if (f.message >= 0) anchor = MessageAnchor(f.message);
    if (f.where.rfind(fields::kGoalsTable, 0) == 0) anchor = "goals";  // the global goals
    item.set("linked", !anchor.empty());
    item.set("anchor", Text(anchor));
    list.push_back(item);
  }
  page.set("has_findings", !found.empty());
  page.set("findings_count", Number(static_cast<long>(found.size())));
  page.set("findings_word", Text(Plural(static_cast<long>(found.size()), "finding", "findings")));
  return list;
}

data GlobalGoals() {
  struct Goal {
    const char* name;
    const GOALSET& set;
  };
  const Goal goals[] = {{"Primary", gbl.primary}, {"Secondary", gbl.secondary},
                        {"Bonus", gbl.bonus}};
  data list = List();
  for (const Goal& g : goals) {
    data item;
    item.set("name", Text(g.name));
    item.set("part1", Text(GoalPartText(g.set.part1)));
    item.set("op", Text(GoalOperatorText(g.set.op)));
    item.set("part2", Text(GoalPartText(g.set.part2)));
    list.push_back(item);
  }
  return list;
}

// IFF codes 1 and 2 have their names in the table; codes 3 to 6 carry a name and a state in the
// header.
data IffCodes() {
  data list = List();
  constexpr int kNamedInTable = kIffNames - kIffNamesInHeader;
  for (int code = 0; code < kIffNames; ++code) {
    data item;
    item.set("code", Text(NameOf(IFF, code).c_str()));
    if (code < kNamedInTable) {
      item.set("name", Text(NameOf(IFF, code).c_str()));
      item.set("state", Text("built in"));  // no state in the header: always there
    } else {
      const IFFNAME& named = hdr.iff[code - kNamedInTable];
      item.set("name", Text(Field(named.name)));
      item.set("state", Text(IffStateText(named.state)));
    }
    const int colour = IffColourNumber(code);
    item.set("has_colour", colour >= 0);
    item.set("colour", Text(colour >= 0 ? CssColour(colour) : ""));
    item.set("colour_name", Text(colour >= 0 ? kColourNames[colour] : ""));
    list.push_back(item);
  }
  return list;
}

void Player(const std::vector<bool>& described, data& page) {
  const int player = PlayersGroup();  // the group the player's-flight screen shows
  page.set("has_player", player >= 0);
  if (player < 0) return;
  const GROUP& g = gp[player];
  page.set("player_linked", static_cast<bool>(described[player]));
  page.set("player_anchor", Text(GroupAnchor(player)));
  page.set("player_number", Text(GroupNumberOf(player).c_str()));
  page.set("player_name", Text(Field(g.name)));
  page.set("player_craft", Text(Format("%.02d", g.player)));
  page.set("player_count", Text(Format("%.02d", g.number)));
}

data EndTexts() {
  data list = List();
  for (int i = 0; i < kEndMessages; ++i) {
    data item;
    item.set("heading", Text(kEndMessageHeadings[i / 2]));
    item.set("line", Text(Format("%d:", i % 2 + 1)));
    item.set("text", Text(Field(hdr.end_msg[i])));
    list.push_back(item);
  }
  return list;
}

data Value(const std::string& label, const std::string& value, bool is_text = false) {
  data item;
  item.set("label", Text(label));
  item.set("value", Text(value));
  item.set("is_text", is_text);
  return item;
}

// The fields of the flight-group screen that the table leaves out, under the screen's labels.
data GroupValues(const GROUP& g) {
  const auto label = [](size_t member) {
    return fields::LabelAt(fields::kGroupRecord, member);
  };
  data list = List();
  list.push_back(Value(label(offsetof(GROUP, pilot)), Field(g.pilot), true));
  list.push_back(Value(label(offsetof(GROUP, cargo)), Field(g.cargo), true));
  list.push_back(Value(label(offsetof(GROUP, special_cargo)), Field(g.special_cargo), true));
  list.push_back(Value(label(offsetof(GROUP, special_ship)), SpecialShipText(g)));
  list.push_back(Value(label(offsetof(GROUP, start_status)), NameOf(status, g.start_status).c_str()));
  list.push_back(Value(label(offsetof(GROUP, marking)), NameOf(markings, g.marking).c_str()));
  list.push_back(Value(label(offsetof(GROUP, formation)), NameOf(form, g.formation).c_str()));
  list.push_back(Value(label(offsetof(GROUP, warhead)), NameOf(missile, g.warhead).c_str()));
  list.push_back(Value(label(offsetof(GROUP, beam_weapon)), NameOf(beam, g.beam_weapon).c_str()));
  list.push_back(Value(label(offsetof(GROUP, ai_rating)), NameOf(ai, g.ai_rating).c_str()));
  list.push_back(Value(label(offsetof(GROUP, talk)), OnOffText(g.talk)));
  list.push_back(Value(label(offsetof(GROUP, difficulty)), NameOf(level, g.difficulty).c_str()));
  list.push_back(Value(label(offsetof(GROUP, stop_action)), NameOf(stop, g.stop_action).c_str()));
  list.push_back(Value(label(offsetof(GROUP, bonus_points)), BonusText(g.bonus_points)));
  for (int k : {TRANSPORT_ALT1, TRANSPORT_ALT2})
    list.push_back(Value(label(offsetof(GROUP, transport) + k * sizeof(TRANSPORT)),
                         TransportText(g.transport[k])));
  return list;
}

data GroupGoals(const GROUP& g) {
  struct Slot {
    const char* label;
    int goal;
  };
  const Slot slots[] = {{"Primary", GOAL_PRIMARY}, {"Secondary", GOAL_SECONDARY},
                        {"Secret", GOAL_SECRET}, {"Bonus", GOAL_BONUS}};
  data list = List();
  for (const Slot& s : slots) {
    if (g.goal[s.goal].condition == kGoalNone) continue;
    data item;
    item.set("label", Text(s.label));
    item.set("text", Text(GoalText(g.goal[s.goal])));
    list.push_back(item);
  }
  return list;
}

data Orders(const GROUP& g) {
  data list = List();
  for (int k = 0; k < kOrdersPerGroup; ++k) {
    const ORDER& o = g.order[k];
    std::string targets;
    const int pairs[4][2] = {{o.sub1_type, o.sub1}, {o.sub2_type, o.sub2},
                             {o.sub3_type, o.sub3}, {o.sub4_type, o.sub4}};
    for (const auto& p : pairs) {
      if (p[0] == kTargetNone) continue;
      const std::string t = OrderTargetText(p[0], p[1]);
      if (t.empty()) continue;
      targets += (targets.empty() ? "" : ", ") + t;
    }
    data item;
    item.set("slot", Number(k + 1));
    item.set("code", Text(Format("%.2d", o.code)));
    item.set("order", Text(NameOf(orders, o.code).c_str()));
    item.set("speed", Text(SpeedText(o.throttle)));
    item.set("targets", Text(targets.empty() ? "[...]" : targets));
    item.set("repeats", Number(o.repeats));
    list.push_back(item);
  }
  return list;
}

data Points(const GROUP& g) {
  data list = List();
  for (int s = 0; s < kShownPoints; ++s) {
    if (!g.wp_on[s]) continue;
    data item;
    item.set("mark", Text(std::string(1, kPointMarks[s])));
    item.set("label", Text(kPointLabels[s]));
    item.set("x", Number(g.wp_x[s]));
    item.set("y", Number(g.wp_y[s]));
    item.set("z", Number(g.wp_z[s]));
    list.push_back(item);
  }
  return list;
}

data Group(int i, int colour) {
  const GROUP& g = gp[i];
  data item;
  item.set("anchor", Text(GroupAnchor(i)));
  item.set("number", Text(GroupNumberOf(i).c_str()));
  item.set("name", Text(Field(g.name)));
  item.set("craft", Text(NameOf(ship, g.craft).c_str()));
  item.set("count", Number(g.number));
  item.set("waves", Number(g.waves));
  item.set("iff", Text(NameOf(IFF, g.iff).c_str()));
  item.set("colour", Text(CssColour(colour)));
  item.set("start1", Text(StartText(g.start1)));
  item.set("start_op", Text(OperatorText(g.start_or, false)));
  item.set("start2", Text(StartText(g.start2)));
  item.set("delay", Text(DelayText(g.delay_min, g.delay_sec)));
  item.set("depart", Text(DepartText(g.depart)));
  item.set("arrival_ship", Text(TransportText(g.transport[TRANSPORT_ARRIVAL])));
  item.set("departure_ship", Text(TransportText(g.transport[TRANSPORT_DEPARTURE])));
  item.set("goals", GroupGoals(g));
  item.set("values", GroupValues(g));
  item.set("orders", Orders(g));
  const data points = Points(g);
  item.set("has_points", !points.is_empty_list());
  item.set("points", points);
  return item;
}

data Messages() {
  data list = List();
  for (int i = 0; i < tie.messages; ++i) {
    const MESSAGE& m = msg[i];
    char send1[kConditionTextSize], send2[kConditionTextSize];
    data item;
    item.set("anchor", Text(MessageAnchor(i)));
    item.set("number", Number(i + 1));
    item.set("text", Text(Field(m.text)));
    item.set("short_id", Text(Field(m.short_id)));
    item.set("send1", Text(ConditionText(m.send1, send1, sizeof send1)));
    item.set("op", Text(OperatorText(m.send_or, false)));
    item.set("send2", Text(ConditionText(m.send2, send2, sizeof send2)));
    list.push_back(item);
  }
  return list;
}

std::string GroupTitle(int i) {
  return Glyphs(std::string("FG ") + GroupNumberOf(i).c_str() + " " + Field(gp[i].name));
}

}  // namespace

std::string GeneratorMarker(const std::string& version) {
  return std::string(kGeneratorName) + " " + version;
}

bool IsOwnReport(std::string_view page) {
  // The marker stands in the head, before the style sheet and any text of the mission.
  constexpr std::string_view kStart = "<!DOCTYPE html>";
  const std::string marker =
      std::string("<meta name=\"generator\" content=\"") + kGeneratorName + " ";
  const std::string_view head = page.substr(0, kReportHeadBytes);
  const size_t at = head.find(marker);
  return head.starts_with(kStart) && at != std::string_view::npos &&
         head.substr(0, at).find("</head>") == std::string_view::npos &&
         head.substr(0, at).find("<style") == std::string_view::npos;
}

std::string ReportFileName(const std::string& mission) {
  const size_t dot = mission.find_last_of('.');
  const std::string stem = dot == std::string::npos || dot == 0 ? mission : mission.substr(0, dot);
  return stem + ".html";
}

std::string MissionReport(const ReportOptions& options) {
  const int groups = std::max<int>(tie.groups, 0);
  // The groups described, in the order asked for, each once.
  std::vector<int> chosen;
  std::vector<bool> described(groups, false);
  const bool selection = !options.groups.empty();
  for (int i : options.groups)
    if (i >= 0 && i < groups && !described[i]) {
      chosen.push_back(i);
      described[i] = true;
    }
  if (!selection)
    for (int i = 0; i < groups; ++i) {
      chosen.push_back(i);
      described[i] = true;
    }

  data page;
  const std::string file = options.file_name;
  page.set("file", Utf8(file));
  page.set("generator", Utf8(GeneratorMarker(options.version)));
  page.set("groups_count", Number(groups));
  page.set("groups_word", Text(Plural(groups, "group", "groups")));
  page.set("messages_count", Number(std::max<int>(tie.messages, 0)));
  page.set("messages_word", Text(Plural(std::max<int>(tie.messages, 0), "message", "messages")));
  page.set("has_selection", selection);
  std::string numbers;
  for (int i : chosen) numbers += (numbers.empty() ? "" : ", ") + std::to_string(i + 1);
  page.set("selection", Text(numbers));
  page.set("selection_word", Text(Plural(static_cast<long>(chosen.size()), "group", "groups")));
  page.set("findings", Findings(described, page));
  page.set("goals", GlobalGoals());
  page.set("iffs", IffCodes());
  page.set("briefing", Text(NameOf(briefing, hdr.brief_people).c_str()));
  Player(described, page);
  page.set("end_texts", EndTexts());

  data table = List(), legend = List();
  std::vector<MapGroup> drawn;
  for (int i : chosen) {
    const int colour = GroupColourNumber(i);
    table.push_back(Group(i, colour));
    bool active = false;
    for (int s = 0; s < kShownPoints; ++s) active = active || gp[i].wp_on[s] != 0;
    data entry;
    entry.set("colour", Text(CssColour(colour)));
    entry.set("anchor", Text(GroupAnchor(i)));
    entry.set("number", Text(GroupNumberOf(i).c_str()));
    entry.set("name", Text(Field(gp[i].name)));
    entry.set("iff", Text(NameOf(IFF, gp[i].iff).c_str()));
    entry.set("drawn", active);
    legend.push_back(entry);
    drawn.push_back({i, CssColour(colour), GroupTitle(i)});
  }
  page.set("has_groups", !chosen.empty());
  page.set("groups", table);
  page.set("legend", legend);
  page.set("map_groups", Text(selection ? "chosen flight groups" : "flight groups"));
  data views = List();
  struct View {
    const char* caption;
    MapAxis across, up;
  };
  for (const View& v : {View{"Top view", MapAxis::x, MapAxis::y},
                        View{"Side view", MapAxis::x, MapAxis::z}}) {
    data view = MapView(drawn, v.across, v.up);
    view.set("caption", Text(v.caption));
    views.push_back(view);
  }
  page.set("views", views);
  page.set("has_messages", tie.messages > 0);
  page.set("messages", Messages());

  mustache tmpl(kPageTemplate);
  return tmpl.render(page);
}

}  // namespace report
