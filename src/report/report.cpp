// The mission report: the mission in memory written into the page's template, in the words the
// editor's screens use, fragment by fragment (no tree of the page's values is built).
#include "report/report.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "mission/fields.h"
#include "mission/format.h"
#include "mission/grouplabel.h"
#include "mission/message.h"
#include "mission/names.h"
#include "mission/tieclass.h"
#include "mission/wording.h"
#include "platform/cp437.h"
#include "report/arrival.h"
#include "report/fill.h"
#include "report/findings.h"
#include "report/look.h"
#include "report/map.h"
#include "report/page.h"

namespace report {
namespace {

// About what a page takes per group, to reserve its text at once.
constexpr size_t kBytesPerGroup = 3500, kBytesOfMission = 16000;

// A text field of the mission, up to its NUL: code page 437, as the screens show it.
std::string Field(const char* field, size_t size) {
  // strnlen stops at size, so a field filled to its last byte with no NUL is taken whole and never
  // read past its end. The bytes stay code page 437; Glyphs has to follow before the text goes
  // onto the page.
  return std::string(field, strnlen(field, size));
}
// Takes the size from the array's type, so the bound cannot disagree with the field. It binds to
// real arrays only: a plain pointer needs the two-argument form.
template <size_t N>
std::string Field(const char (&field)[N]) {
  return Field(field, N);
}

// Code page 437 text, as the screens show it (names of the mission in the editor's wording
// included), in UTF-8: the form of every value of the page.
std::string Glyphs(const std::string& shown) {
  // Converts exactly once. Text that has been through here is UTF-8, and passing it through again
  // would read each of its bytes as a code page 437 character and garble everything outside ASCII.
  std::string out;
  cp437::AppendGlyphs(out, reinterpret_cast<const uint8_t*>(shown.data()), shown.size());
  return out;
}
std::string Glyphs(const char* shown) { return Glyphs(std::string(shown)); }

// Only exactly 1 takes the singular, so a count of 0 reads "0 groups".
const char* Plural(long n, const char* one, const char* many) { return n == 1 ? one : many; }

// Indices count from 0 and anchors from 1: group index 0 becomes "fg-1". The links and the
// sections they lead to both build their anchors here, so a change of form keeps them matching.
std::string Anchor(const char* kind, int index) { return Format("%s-%d", kind, index + 1); }
std::string GroupAnchor(int index) { return Anchor("fg", index); }
std::string MessageAnchor(int index) { return Anchor("msg", index); }
std::string Number(long n) { return std::to_string(n); }
// The number of the IFF's look, the index into kIffLooks. Head writes one style and one mark under
// each of these numbers, and the strip, the legend and the group headings refer to them by it.
std::string Class(int iff) { return std::to_string(IffClass(iff)); }

// What one page is made of: the chosen groups, and how every group arrives.
struct Contents {
  std::vector<int> chosen;       // described and drawn, in order
  // Holds the same set as chosen, for a direct test by index. It has one entry for every group of
  // the mission, so an index must be below the mission's group count before it is looked up here.
  std::vector<bool> described;   // by group index
  bool selection = false;        // only some groups were asked for
  // Covers the groups left out as well, because the goals ask about any group of the mission,
  // chosen or not.
  std::vector<ArrivalOf> plan;   // of every group
};

void Head(PageWriter& w, const ReportOptions& options, const Contents& c) {
  // Fragments are written in page order, so the calls here cannot be rearranged freely: the
  // colours of the IFF classes belong before head_end, and the marks between head_end and
  // marks_end.
  w.Put("head", {{"generator", GeneratorMarker(options.version)}, {"file", options.file_name}});
  for (int k = 0; k < kIffLookCount; ++k)
    w.Put("iff_style", {{"class", Number(k)}, {"colour", CssColour(kIffLooks[k].colour)}});
  // A negative count in the mission is treated as none, as MissionReport does for the groups.
  const long groups = std::max<int>(tie.groups, 0), messages = std::max<int>(tie.messages, 0);
  w.Put("head_end");
  for (int k = 0; k < kIffLookCount; ++k)
    w.Put("mark", {{"class", Number(k)}, {"shape", kIffLooks[k].shape}});
  // These counts are of the whole mission, also when only some groups are described; the selection
  // line below tells which ones those are.
  w.Put("marks_end", {{"file", options.file_name},
                     {"groups_count", Number(groups)},
                     {"groups_word", Plural(groups, "group", "groups")},
                     {"messages_count", Number(messages)},
                     {"messages_word", Plural(messages, "message", "messages")}});
  if (c.selection) {
    std::string numbers;
    // Lists the groups by their numbers from 1, in the order asked for: indices 4 and 0 give "5,
    // 1".
    for (int i : c.chosen) numbers += (numbers.empty() ? "" : ", ") + Number(i + 1);
    w.Put("selection",
          {{"selection_word", Plural(static_cast<long>(c.chosen.size()), "group", "groups")},
           {"selection", numbers}});
  }
  w.Put("header_end");
  // With no group on the page the contents get no group list at all, rather than an empty one.
  if (!c.chosen.empty()) {
    w.Put("toc_groups");
    for (int i : c.chosen)
      w.Put("toc_group", {{"anchor", GroupAnchor(i)},
                          {"number", GroupNumberOf(i).c_str()},
                          {"name", Glyphs(Field(gp[i].name))}});
    w.Put("toc_groups_end");
  }
  w.Put("toc_end");
}

// The check's findings: with a selection those of the chosen groups and of the rest of the
// mission, and how many concern the other groups.
void Findings(PageWriter& w, const Contents& c) {
  const std::vector<Finding> found = FindProblems();
  std::vector<const Finding*> shown;
  long elsewhere = 0;
  for (const Finding& f : found) {
    // A finding with a negative group belongs to no single group and is shown on each page,
    // whatever the selection. One about a group left out is only counted, since its section is not
    // there to link to.
    if (f.group >= 0 && !c.described[f.group])
      ++elsewhere;
    else
      shown.push_back(&f);
  }
  // Judged by the shown findings alone. With a selection the page can therefore say there are none
  // here and still, further down, give the number that concern other groups.
  if (shown.empty()) {
    w.Put("findings_clean");
  } else {
    const long n = static_cast<long>(shown.size());
    w.Put("findings", {{"count", Number(n)}, {"word", Plural(n, "finding", "findings")}});
    for (const Finding* f : shown) {
      // Later tests override earlier ones: a message's anchor replaces a group's, and the goals'
      // anchor replaces both. If none applies the anchor stays empty and the unlinked fragment is
      // used.
      std::string anchor;
      if (f->group >= 0) anchor = GroupAnchor(f->group);
      if (f->message >= 0) anchor = MessageAnchor(f->message);
      // rfind with position 0 can match only at the very start, so this asks whether where begins
      // with the name of the goals' table.
      if (f->where.rfind(fields::kGoalsTable, 0) == 0) anchor = "goals";  // the global goals
      const std::initializer_list<Hole> holes = {
          {"anchor", anchor}, {"where", f->where}, {"field", f->field}, {"what", f->what}};
      w.Put(anchor.empty() ? "finding" : "finding_linked", holes);
    }
    w.Put("findings_end");
  }
  if (elsewhere > 0)
    w.Put("findings_elsewhere",
          {{"count", Number(elsewhere)}, {"word", Plural(elsewhere, "finding", "findings")}});
}

// Writes all the goals first and closes them, then goes over them again for the parts that can
// never come true, so that these notes stand together after the last goal.
void GlobalGoals(PageWriter& w, const Contents& c) {
  struct Goal {
    const char* name;
    // Refers to the goal set in gbl without copying it, so the table below only pairs names with
    // the mission's own data.
    const GOALSET& set;
  };
  const Goal goals[] = {{"Primary", gbl.primary}, {"Secondary", gbl.secondary},
                        {"Bonus", gbl.bonus}};
  for (const Goal& g : goals)
    w.Put("goal", {{"name", g.name},
                   {"part1", Glyphs(GoalPartText(g.set.part1))},
                   {"op", GoalOperatorText(g.set.op)},
                   {"part2", Glyphs(GoalPartText(g.set.part2))}});
  w.Put("goals_end");
  for (const Goal& g : goals) {
    const std::pair<const char*, const TRIGGER*> parts[] = {{"part 1", &g.set.part1},
                                                            {"part 2", &g.set.part2}};
    // Each part is judged alone, whatever the operator between the two: a part is noted as waiting
    // for ever even when the other part could still satisfy the goal.
    for (const auto& [part, t] : parts)
      if (WaitsForEver(*t, c.plan))
        w.Put("goal_never", {{"goal", g.name},
                             {"part", part},
                             {"number", GroupNumberOf(StoredGroup(GroupWaitedOn(*t))).c_str()}});
  }
}

// IFF codes 1 and 2 have their names in the table; codes 3 to 6 carry a name and a state in the
// header. Each has its own colour and mark.
void IffCodes(PageWriter& w) {
  w.Put("iffs");
  // The names from the header follow directly after those of the table, so the first code past
  // this count reads hdr.iff[0]. With two names in the table, index 2 reads entry 0 and index 5
  // entry 3.
  constexpr int kNamedInTable = kIffNames - kIffNamesInHeader;
  for (int code = 0; code < kIffNames; ++code) {
    std::string name, state;
    if (code < kNamedInTable) {
      name = NameOf(IFF, code).c_str();
      state = "built in";  // no state in the header: always there
    } else {
      const IFFNAME& named = hdr.iff[code - kNamedInTable];
      name = Field(named.name);
      state = IffStateText(named.state);
    }
    // Goes through IffClass because kIffLooks is indexed by look and not by IFF code.
    const IffLook& look = kIffLooks[IffClass(code)];
    w.Put("iff", {{"code", Glyphs(NameOf(IFF, code).c_str())},
                  {"name", Glyphs(name)},
                  {"state", Glyphs(state)},
                  {"class", Class(code)},
                  {"glyph", look.glyph},
                  {"colour_name", ColourName(look.colour)},
                  {"mark_name", look.mark}});
  }
  w.Put("iffs_end", {{"briefing", Glyphs(NameOf(briefing, hdr.brief_people).c_str())}});
}

void Player(PageWriter& w, const Contents& c) {
  // A negative result means that no group is the player's; the check has to come before gp and
  // described are indexed with it.
  const int player = PlayersGroup();  // the group the player's-flight screen shows
  if (player < 0) {
    w.Put("player_none");
    return;
  }
  const GROUP& g = gp[player];
  // The linked form is used only if the player's group has a section on this page, since otherwise
  // the link would lead nowhere. The same values are handed over in both cases.
  w.Put(c.described[player] ? "player_linked" : "player",
        {{"anchor", GroupAnchor(player)},
         {"number", GroupNumberOf(player).c_str()},
         {"name", Glyphs(Field(g.name))},
         {"craft", Format("%.02d", g.player)},
         {"count", Format("%.02d", g.number)}});
}

void EndTexts(PageWriter& w) {
  w.Put("end_texts");
  // The messages come in pairs, two lines under one heading: index 3 takes heading 1 and is
  // labelled "2:".
  for (int i = 0; i < kEndMessages; ++i)
    w.Put("end_text", {{"heading", kEndMessageHeadings[i / 2]},
                       {"line", Format("%d:", i % 2 + 1)},
                       {"text", Glyphs(Field(hdr.end_msg[i]))}});
}

// A group's two start conditions with the operator between them.
std::string ArrivalText(const GROUP& g) {
  // Joined in code page 437 and converted as a whole, so the result is already UTF-8 and callers
  // put it on the page as it is.
  return Glyphs(StartText(g.start1) + " " + OperatorText(g.start_or, false) + " " +
                StartText(g.start2));
}
// The leading :: is needed: inside this namespace the one-argument overload hides the global
// function of the same name, and an unqualified call would not find it.
std::string DelayText(const GROUP& g) { return ::DelayText(g.delay_min, g.delay_sec); }
// The delay as one number to sort by: 1 minute 30 seconds gives 90, which sorts after 0 minutes
// 45.
int DelaySeconds(const GROUP& g) { return g.delay_min * 60 + g.delay_sec; }

// The arrival strip: one row per way of arriving (at the start, after a delay, each step of
// events, never), the groups' numbers along it in their IFF's colour.
constexpr int kStripWidth = 720, kStripLabel = 130, kStripTag = 42, kStripLine = 16,
              kStripGap = 8;
// (720 - 130) / 42 gives 14 tags to a line. The last one starts at 130 + 13 * 42 = 676 and has its
// 42 units up to 718, inside the strip.
constexpr int kStripPerLine = (kStripWidth - kStripLabel) / kStripTag;

struct Stage {
  std::string label;
  std::vector<int> groups;
};

std::vector<Stage> Stages(const Contents& c) {
  // The highest step among the chosen groups alone, so a selection gets no rows for steps that
  // only other groups reach.
  int steps = 0;
  for (int i : c.chosen) steps = std::max(steps, c.plan[i].step);
  // Three fixed rows and one for each step. With two steps the rows are 0 start, 1 delay, 2 and 3
  // for steps 1 and 2, and 4 never.
  std::vector<Stage> stages(3 + steps);
  stages[0].label = "At the start";
  stages[1].label = "After a delay";
  for (int s = 1; s <= steps; ++s) stages[1 + s].label = Format("After events, step %d", s);
  stages.back().label = "Never";
  for (int i : c.chosen) {
    const ArrivalOf& a = c.plan[i];
    // An event's step counts from 1, so step 1 lands in row 2. A step of 0 would fall in with the
    // delayed groups, and one above steps would run into the last row or past it.
    const size_t at = a.how == Arrival::start   ? 0
                      : a.how == Arrival::delay ? 1
                      : a.how == Arrival::event ? 1 + a.step
                                                : stages.size() - 1;
    stages[at].groups.push_back(i);
  }
  // Only the delayed groups are sorted, by length of delay, and groups with equal delays keep the
  // order they were chosen in. This must come before the empty rows are erased, which may move the
  // delay row from index 1.
  std::stable_sort(stages[1].groups.begin(), stages[1].groups.end(),
                   [](int a, int b) { return DelaySeconds(gp[a]) < DelaySeconds(gp[b]); });
  std::erase_if(stages, [](const Stage& s) { return s.groups.empty(); });
  return stages;
}

void Arrivals(PageWriter& w, const Contents& c) {
  const char* groups = c.selection ? "chosen flight groups" : "flight groups";
  w.Put("arrival", {{"groups", groups}});
  const std::vector<Stage> stages = Stages(c);
  // Empty rows are gone by now, so this is the case of no chosen groups, and neither strip nor
  // lists are written.
  if (stages.empty()) {
    w.Put("arrival_none");
    return;
  }
  // The height has to be known before the strip opens, so the lines are counted ahead, rounding
  // up: 15 groups need (15 + 13) / 14 = 2 lines and add 2 * 16 + 8 = 40. The loop that places the
  // tags must advance by the same amounts, or the rows no longer fit the height.
  int height = kStripGap;
  for (const Stage& s : stages)
    height += kStripLine * static_cast<int>((s.groups.size() + kStripPerLine - 1) / kStripPerLine) +
              kStripGap;
  w.Put("strip", {{"width", Number(kStripWidth)}, {"height", Number(height)}, {"groups", groups}});
  // The y of a text is its baseline, here 4 units above the lower edge of its line: the first row
  // is written at 8 + 16 - 4 = 20.
  int y = kStripGap + kStripLine - 4;
  for (const Stage& s : stages) {
    w.Put("strip_row", {{"y", Number(y)}, {"label", s.label}});
    for (size_t k = 0; k < s.groups.size(); ++k) {
      const int i = s.groups[k];
      // Moves down before the first tag of each further line, and k > 0 keeps the first tag level
      // with the row's label. Tag 14 starts the second line, back at x 130.
      if (k > 0 && k % kStripPerLine == 0) y += kStripLine;
      w.Put("strip_tag", {{"class", Class(gp[i].iff)},
                          {"x", Number(kStripLabel + static_cast<int>(k % kStripPerLine) * kStripTag)},
                          {"y", Number(y)},
                          {"number", GroupNumberOf(i).c_str()}});
    }
    // Steps past the row's last line and the gap below it; the further lines of a full row were
    // already added inside the loop.
    y += kStripLine + kStripGap;
  }
  w.Put("strip_end");
  for (const Stage& s : stages) {
    w.Put("arrivals", {{"heading", s.label}});
    for (int i : s.groups) {
      const GROUP& g = gp[i];
      const ArrivalOf& a = c.plan[i];
      std::string how;
      // Word order follows the way of arriving: with events the conditions come first and the
      // delay runs after them, while a group that is only delayed names its delay first.
      switch (a.how) {
        case Arrival::start: how = "at the start, by " + ArrivalText(g); break;
        case Arrival::delay: how = "after " + DelayText(g) + ", by " + ArrivalText(g); break;
        case Arrival::event: how = "after " + ArrivalText(g) + ", then " + DelayText(g); break;
        case Arrival::never: how = "it waits on " + ArrivalText(g); break;
      }
      w.Put(a.how == Arrival::never ? "arrives_never" : "arrives",
            {{"anchor", GroupAnchor(i)},
             {"number", GroupNumberOf(i).c_str()},
             {"name", Glyphs(Field(g.name))},
             {"how", how}});
    }
    w.Put("arrivals_end");
  }
}

std::string GroupTitle(int i) {
  return Glyphs(std::string("FG ") + GroupNumberOf(i).c_str() + " " + Field(gp[i].name));
}

void Map(PageWriter& w, const Contents& c) {
  w.Put("map", {{"groups", c.selection ? "chosen flight groups" : "flight groups"}});
  std::vector<MapGroup> drawn;
  drawn.reserve(c.chosen.size());
  // The map gets its titles ready for the page, already in UTF-8, in the order the groups were
  // chosen.
  for (int i : c.chosen) drawn.push_back({i, GroupTitle(i)});
  PutMapView(w, drawn, MapAxis::x, MapAxis::y, "Top view", true);
  PutMapView(w, drawn, MapAxis::x, MapAxis::z, "Side view", false);
  w.Put("legend");
  for (int i : c.chosen) {
    bool active = false;
    // A group counts as drawn as soon as one of its shown points is switched on; the coordinates
    // play no part. Groups without such a point still get a legend entry, in the undrawn form.
    for (int s = 0; s < kShownPoints; ++s) active = active || gp[i].wp_on[s] != 0;
    w.Put(active ? "legend_entry" : "legend_undrawn",
          {{"class", Class(gp[i].iff)},
           {"glyph", kIffLooks[IffClass(gp[i].iff)].glyph},
           {"anchor", GroupAnchor(i)},
           {"number", GroupNumberOf(i).c_str()},
           {"name", Glyphs(Field(gp[i].name))},
           {"iff", Glyphs(NameOf(IFF, gp[i].iff).c_str())}});
  }
}

// The fields of the flight-group screen beyond the group's heading and arrival.
void GroupValues(PageWriter& w, const GROUP& g) {
  // Values are kept here in code page 437 and converted once in the loop below, so a new row must
  // not call Glyphs itself. is_text chooses the fragment for text typed into the mission, as
  // against names and numbers.
  struct Value {
    const char* label;
    std::string value;
    bool is_text;
  };
  const Value values[] = {
      {"Pilot", Field(g.pilot), true},
      {"Cargo", Field(g.cargo), true},
      {"Special cargo", Field(g.special_cargo), true},
      {"Special craft", SpecialShipText(g), false},
      {"Status", NameOf(status, g.start_status).c_str(), false},
      {"Markings", NameOf(markings, g.marking).c_str(), false},
      {"Formation", NameOf(form, g.formation).c_str(), false},
      {"Missiles", NameOf(missile, g.warhead).c_str(), false},
      {"Beam", NameOf(beam, g.beam_weapon).c_str(), false},
      {"AI", NameOf(ai, g.ai_rating).c_str(), false},
      {"Talk", OnOffText(g.talk), false},
      {"Difficulty", NameOf(level, g.difficulty).c_str(), false},
      {"Stop", NameOf(stop, g.stop_action).c_str(), false},
      {"Bonus points", BonusText(g.bonus_points), false},
      {"Alternate 1", TransportText(g.transport[TRANSPORT_ALT1]), false},
      {"Alternate 2", TransportText(g.transport[TRANSPORT_ALT2]), false},
  };
  for (const Value& v : values)
    w.Put(v.is_text ? "group_value_text" : "group_value",
          {{"label", v.label}, {"value", Glyphs(v.value)}});
}

void GroupGoals(PageWriter& w, const GROUP& g) {
  struct Slot {
    const char* label;
    int goal;
  };
  const Slot slots[] = {{"Primary", GOAL_PRIMARY}, {"Secondary", GOAL_SECONDARY},
                        {"Secret", GOAL_SECRET}, {"Bonus", GOAL_BONUS}};
  w.Put("group_goals");
  // Goals set to none are skipped, so this remembers whether one was written; a group without
  // goals gets a line saying so in place of an empty list.
  bool any = false;
  for (const Slot& s : slots) {
    if (g.goal[s.goal].condition == kGoalNone) continue;
    w.Put("group_goal", {{"label", s.label}, {"text", Glyphs(GoalText(g.goal[s.goal]))}});
    any = true;
  }
  if (!any) w.Put("group_goals_none");
}

void Orders(PageWriter& w, const GROUP& g) {
  w.Put("group_orders");
  for (int k = 0; k < kOrdersPerGroup; ++k) {
    const ORDER& o = g.order[k];
    std::string targets;
    // The four type and number pairs are gathered in an array so that one loop can treat them
    // alike.
    const int pairs[4][2] = {{o.sub1_type, o.sub1}, {o.sub2_type, o.sub2},
                             {o.sub3_type, o.sub3}, {o.sub4_type, o.sub4}};
    for (const auto& p : pairs) {
      // Unused targets, and those whose text comes out empty, are left out before the comma is
      // added, so no separator stands next to a gap. If nothing remains the order shows "[...]".
      if (p[0] == kTargetNone) continue;
      const std::string t = OrderTargetText(p[0], p[1]);
      if (t.empty()) continue;
      targets += (targets.empty() ? "" : ", ") + t;
    }
    w.Put("group_order", {{"code", Format("%.2d", o.code)},
                          {"order", Glyphs(NameOf(orders, o.code).c_str())},
                          {"speed", SpeedText(o.throttle)},
                          {"targets", Glyphs(targets.empty() ? "[...]" : targets)},
                          {"repeats", Number(o.repeats)}});
  }
}

void Points(PageWriter& w, const GROUP& g) {
  bool any = false;
  for (int s = 0; s < kShownPoints; ++s) {
    if (!g.wp_on[s]) continue;
    // The heading of the points is written only when the first active point turns up, so a group
    // without points never opens a table.
    if (!any) w.Put("group_points");
    any = true;
    w.Put("group_point", {{"mark", std::string(1, kPointMarks[s])},
                          {"label", kPointLabels[s]},
                          {"x", Number(g.wp_x[s])},
                          {"y", Number(g.wp_y[s])},
                          {"z", Number(g.wp_z[s])}});
  }
  // One of these two is the last fragment of a group's section, which is why Points has to be the
  // last call in Group.
  w.Put(any ? "group_end" : "group_no_points");
}

void Group(PageWriter& w, int i, const Contents& c) {
  const GROUP& g = gp[i];
  w.Put("group", {{"anchor", GroupAnchor(i)},
                  {"class", Class(g.iff)},
                  {"glyph", kIffLooks[IffClass(g.iff)].glyph},
                  {"number", GroupNumberOf(i).c_str()},
                  {"name", Glyphs(Field(g.name))},
                  {"craft", Glyphs(NameOf(ship, g.craft).c_str())},
                  {"iff", Glyphs(NameOf(IFF, g.iff).c_str())},
                  {"count", Number(g.number)},
                  {"waves", Number(g.waves)},
                  {"start1", Glyphs(StartText(g.start1))},
                  {"start_op", OperatorText(g.start_or, false)},
                  {"start2", Glyphs(StartText(g.start2))},
                  {"delay", DelayText(g)},
                  {"depart", Glyphs(DepartText(g.depart))},
                  {"arrival_ship", Glyphs(TransportText(g.transport[TRANSPORT_ARRIVAL]))},
                  {"departure_ship", Glyphs(TransportText(g.transport[TRANSPORT_DEPARTURE]))}});
  // Comes straight after the heading fragment with the arrival conditions, so the note stands
  // beside the conditions it is about.
  if (c.plan[i].how == Arrival::never) w.Put("group_never");
  GroupValues(w, g);
  GroupGoals(w, g);
  Orders(w, g);
  Points(w, g);
}

void Messages(PageWriter& w) {
  w.Put("messages");
  // Zero and negative counts both give the short form, and the table is neither opened nor closed.
  if (tie.messages <= 0) {
    w.Put("messages_none");
    return;
  }
  w.Put("messages_table");
  for (int i = 0; i < tie.messages; ++i) {
    const MESSAGE& m = msg[i];
    char send1[kConditionTextSize], send2[kConditionTextSize];
    w.Put("message", {{"anchor", MessageAnchor(i)},
                      {"number", Number(i + 1)},
                      {"text", Glyphs(Field(m.text))},
                      {"short_id", Glyphs(Field(m.short_id))},
                      {"send1", Glyphs(ConditionText(m.send1, send1, sizeof send1))},
                      {"op", Glyphs(OperatorText(m.send_or, false))},
                      {"send2", Glyphs(ConditionText(m.send2, send2, sizeof send2))}});
  }
  w.Put("messages_table_end");
}

const PageTemplate& Template() {
  // Built at the first report and kept for the later ones. The initialisation of a local static
  // runs once even if two threads arrive together.
  static const PageTemplate tmpl(kPageTemplate);
  return tmpl;
}

}  // namespace

std::string MissionReport(const ReportOptions& options) {
  const int groups = std::max<int>(tie.groups, 0);
  Contents c;
  // The groups described, in the order asked for, each once.
  c.described.assign(groups, false);
  // Decided by what was asked for and not by what was found: if each index asked for is out of
  // range, the page describes no group instead of falling back to all of them.
  c.selection = !options.groups.empty();
  // Indices out of range and repeats are dropped without a message. With 3 groups, asking for 2,
  // 0, 2, 9 gives 2, 0.
  for (int i : options.groups)
    if (i >= 0 && i < groups && !c.described[i]) {
      c.chosen.push_back(i);
      c.described[i] = true;
    }
  if (!c.selection)
    for (int i = 0; i < groups; ++i) {
      c.chosen.push_back(i);
      c.described[i] = true;
    }
  // Made before anything is written, from all the groups: Head needs only the choice, but
  // GlobalGoals, Arrivals and Group read the plan.
  c.plan = ArrivalPlan(std::span<const GROUP>(gp, groups));

  PageWriter w(Template());
  // Only an estimate that saves regrowing the text: ten groups reserve 16000 + 35000 = 51000
  // bytes.
  w.Reserve(kBytesOfMission + kBytesPerGroup * c.chosen.size());
  Head(w, options, c);
  Findings(w, c);
  w.Put("mission");
  GlobalGoals(w, c);
  IffCodes(w);
  Player(w, c);
  EndTexts(w);
  Arrivals(w, c);
  Map(w, c);
  w.Put("groups");
  if (c.chosen.empty()) w.Put("groups_none");
  for (int i : c.chosen) Group(w, i, c);
  Messages(w);
  w.Put("end", {{"generator", GeneratorMarker(options.version)}, {"file", options.file_name}});
  return w.Take();
}

}  // namespace report
