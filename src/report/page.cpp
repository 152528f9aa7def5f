#include "report/page.h"

namespace report {

// The page allows no script and loads nothing: its policy forbids every source but the inline
// style sheet, so that a browser refuses whatever a later change might try to fetch.
const char kPageTemplate[] = R"page(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'">
<meta name="generator" content="{{generator}}">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{{file}}: mission report</title>
<style>
body { font: 15px/1.45 system-ui, "DejaVu Sans", sans-serif; color: #111; background: #fff;
       max-width: 62rem; margin: 1.5rem auto; padding: 0 1rem; }
h1 { font-size: 1.6rem; margin: 0; }
h2 { font-size: 1.25rem; border-bottom: 2px solid #333; margin: 2rem 0 .5rem; }
h3 { font-size: 1.05rem; margin: 1.5rem 0 .3rem; }
h4 { font-size: .95rem; margin: .8rem 0 .2rem; }
p { margin: .3rem 0; }
table { border-collapse: collapse; width: 100%; margin: .3rem 0 .8rem; }
th, td { border: 1px solid #aaa; padding: .15rem .4rem; text-align: left; vertical-align: top;
         overflow-wrap: break-word; }
th { background: #eee; font-weight: 600; }
td.num { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
table.groups { font-size: .85rem; table-layout: fixed; }
.text { font-family: ui-monospace, "DejaVu Sans Mono", monospace; white-space: pre-wrap; }
.swatch { display: inline-block; width: .75em; height: .75em; border: 1px solid #000;
          margin-right: .3em; vertical-align: -.05em; print-color-adjust: exact;
          -webkit-print-color-adjust: exact; }
.none { color: #555; font-style: italic; }
.findings { border: 2px solid #a00; padding: .3rem .8rem; }
.findings li { margin: .15rem 0; }
.findings strong { text-transform: uppercase; letter-spacing: .05em; }
.clean { border: 2px solid #070; padding: .3rem .8rem; }
dl.values { display: grid; grid-template-columns: repeat(4, max-content 1fr); gap: .05rem .6rem;
            margin: .3rem 0; }
dl.values dt { font-weight: 600; }
dl.mission { grid-template-columns: max-content 1fr; }
dl.values dd { margin: 0; }
figure { margin: .8rem 0; }
figcaption { font-weight: 600; margin-bottom: .2rem; }
svg.map { display: block; width: 100%; max-width: 720px; height: auto; background: #000;
          print-color-adjust: exact; -webkit-print-color-adjust: exact; }
svg.map text { font: 12px "DejaVu Sans Mono", monospace; }
ul.legend { list-style: none; padding: 0; columns: 3 14rem; }
footer { margin-top: 2rem; border-top: 1px solid #aaa; font-size: .85rem; color: #444; }
a { color: #02c; }
@page { margin: 14mm 12mm; }
@media print {
  body { font-size: 9.5pt; max-width: none; margin: 0; padding: 0; }
  a { color: inherit; text-decoration: none; }
  h2, h3, h4, figcaption { break-after: avoid; }
  figure, article.group, tr { break-inside: avoid; }
  svg.map { max-width: 100%; }
}
</style>
</head>
<body>
<header>
<h1>{{file}}</h1>
<p>{{groups_count}} flight {{groups_word}}, {{messages_count}} radio {{messages_word}}.
{{#has_selection}}This report describes flight {{selection_word}} {{selection}}; everything mission-wide is complete.{{/has_selection}}</p>
</header>

<section id="findings">
<h2>Findings</h2>
{{#has_findings}}
<div class="findings">
<p><strong>{{findings_count}} {{findings_word}}</strong> of <span class="text">qav-text check</span>: references that name no flight group, codes outside their name tables, player values that cannot hold.</p>
<ul>
{{#findings}}
<li>Finding: {{#linked}}<a href="#{{anchor}}">{{where}}</a>{{/linked}}{{^linked}}{{where}}{{/linked}}: <span class="text">{{field}}</span>: {{what}}</li>
{{/findings}}
</ul>
</div>
{{/has_findings}}
{{^has_findings}}
<p class="clean">No findings: every reference names a flight group and every code has its name.</p>
{{/has_findings}}
</section>

<section id="mission">
<h2>Mission</h2>
<h3 id="goals">Global goals</h3>
<table>
<thead><tr><th>Goal</th><th>Part 1</th><th>Operator</th><th>Part 2</th></tr></thead>
<tbody>
{{#goals}}
<tr><th scope="row">{{name}}</th><td>{{part1}}</td><td>{{op}}</td><td>{{part2}}</td></tr>
{{/goals}}
</tbody>
</table>

<h3>IFF codes</h3>
<table>
<thead><tr><th>IFF</th><th>Name</th><th>State</th><th>Colour</th></tr></thead>
<tbody>
{{#iffs}}
<tr><td>{{code}}</td><td class="text">{{name}}</td><td>{{state}}</td><td>{{#has_colour}}<span class="swatch" style="background: {{colour}}"></span>{{colour_name}}{{/has_colour}}{{^has_colour}}<span class="none">none</span>{{/has_colour}}</td></tr>
{{/iffs}}
</tbody>
</table>

<dl class="values mission">
<dt>Briefing personnel</dt><dd>{{briefing}}</dd>
<dt>Player's group</dt><dd>{{#has_player}}{{#player_linked}}<a href="#{{player_anchor}}">FG {{player_number}}</a>{{/player_linked}}{{^player_linked}}FG {{player_number}}{{/player_linked}} <span class="text">{{player_name}}</span>, craft {{player_craft}} of {{player_count}}{{/has_player}}{{^has_player}}<span class="none">none chosen</span>{{/has_player}}</dd>
</dl>

<h3>End-of-mission texts</h3>
<table>
<tbody>
{{#end_texts}}
<tr><th scope="row">{{heading}} {{line}}</th><td class="text">{{text}}</td></tr>
{{/end_texts}}
</tbody>
</table>
</section>

<section id="map">
<h2>Waypoint map</h2>
<p>Every active point of the {{map_groups}}, each group in its IFF colour, its points joined in flight order and marked as on the editor's map: a–d arrival points 1–4, 1–8 waypoints, R rendezvous, D departure; the group's number (FG 3) stands beside its first point.</p>
{{#views}}
<figure>
<figcaption>{{caption}} ({{title}}: {{across}} across, {{up}} upwards)</figcaption>
{{#any}}
<svg class="map" xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {{width}} {{height}}" width="{{width}}" height="{{height}}" role="img" aria-label="{{caption}}, {{title}}">
<rect x="{{left}}" y="{{top}}" width="{{plot_width}}" height="{{plot_height}}" fill="none" stroke="#55ff55" stroke-width="1"/>
{{#origin}}<line x1="{{x1}}" y1="{{y1}}" x2="{{x2}}" y2="{{y2}}" stroke="#555555" stroke-dasharray="4 4"/>
{{/origin}}
<text x="{{left}}" y="{{label_below}}" fill="#ffff55">{{low_across}}</text>
<text x="{{right}}" y="{{label_below}}" fill="#ffff55" text-anchor="end">{{high_across}}</text>
<text x="{{across_at}}" y="{{label_below}}" fill="#ffff55" text-anchor="middle">{{across}}</text>
<text x="{{label_left}}" y="{{high_up_at}}" fill="#ffff55" text-anchor="end">{{high_up}}</text>
<text x="{{label_left}}" y="{{low_up_at}}" fill="#ffff55" text-anchor="end">{{low_up}}</text>
<text x="{{label_left}}" y="{{up_at}}" fill="#ffff55" text-anchor="end">{{up}}</text>
<line x1="{{scale_x1}}" y1="{{scale_y}}" x2="{{scale_x2}}" y2="{{scale_y}}" stroke="#ffffff" stroke-width="2"/>
<text x="{{scale_text_x}}" y="{{scale_text_y}}" fill="#ffffff">{{scale}} units</text>
{{#groups}}
<g class="group" fill="{{colour}}" stroke="{{colour}}">
<title>{{title}}</title>
<polyline points="{{path}}" fill="none" stroke-width="1.5"/>
{{#points}}<circle cx="{{x}}" cy="{{y}}" r="3.5" stroke="none"><title>{{name}}: {{coordinates}}</title></circle><text x="{{label_x}}" y="{{label_y}}" stroke="none">{{mark}}</text>
{{/points}}
<text x="{{tag_x}}" y="{{tag_y}}" stroke="none" font-weight="bold">FG {{number}}</text>
</g>
{{/groups}}
</svg>
{{/any}}
{{^any}}<p class="none">No active point to draw.</p>{{/any}}
</figure>
{{/views}}
<h3>Legend</h3>
<ul class="legend">
{{#legend}}
<li><span class="swatch" style="background: {{colour}}"></span><a href="#{{anchor}}">FG {{number}}</a> <span class="text">{{name}}</span> ({{iff}}){{^drawn}}: <span class="none">no active point</span>{{/drawn}}</li>
{{/legend}}
</ul>
</section>

<section id="groups">
<h2>Flight groups</h2>
{{#has_groups}}
<table class="groups">
<colgroup><col style="width: 4%"><col style="width: 11%"><col style="width: 8%"><col style="width: 7%"><col style="width: 10%"><col style="width: 19%"><col style="width: 12%"><col style="width: 14%"><col style="width: 15%"></colgroup>
<thead><tr><th>FG</th><th>Designator</th><th>Craft</th><th>Count, waves</th><th>IFF</th><th>Arrives, after</th><th>Departs</th><th>Mother ship</th><th>Goals</th></tr></thead>
<tbody>
{{#groups}}
<tr><td class="num"><a href="#{{anchor}}">{{number}}</a></td><td class="text">{{name}}</td><td>{{craft}}</td><td>{{count}}, {{waves}}</td><td><span class="swatch" style="background: {{colour}}"></span>{{iff}}</td><td>{{start1}} {{start_op}} {{start2}}, after {{delay}}</td><td>{{depart}}</td><td>Arrival: {{arrival_ship}}<br>Departure: {{departure_ship}}</td><td>{{#goals}}{{label}}: {{text}}<br>{{/goals}}{{^goals}}<span class="none">none</span>{{/goals}}</td></tr>
{{/groups}}
</tbody>
</table>
{{#groups}}
<article class="group" id="{{anchor}}">
<h3>FG {{number}} <span class="text">{{name}}</span>: {{craft}}, {{iff}}</h3>
<dl class="values">
{{#values}}<dt>{{label}}</dt><dd{{#is_text}} class="text"{{/is_text}}>{{value}}</dd>
{{/values}}
</dl>
<h4>Orders</h4>
<table>
<thead><tr><th>#</th><th>Order</th><th>Speed</th><th>Targets</th><th>Repeats</th></tr></thead>
<tbody>
{{#orders}}
<tr><td class="num">{{slot}}</td><td>({{code}}) {{order}}</td><td>{{speed}}</td><td>{{targets}}</td><td class="num">{{repeats}}</td></tr>
{{/orders}}
</tbody>
</table>
<h4>Active points</h4>
{{#has_points}}
<table>
<thead><tr><th>Mark</th><th>Point</th><th>X</th><th>Y</th><th>Z</th></tr></thead>
<tbody>
{{#points}}
<tr><td>{{mark}}</td><td>{{label}}</td><td class="num">{{x}}</td><td class="num">{{y}}</td><td class="num">{{z}}</td></tr>
{{/points}}
</tbody>
</table>
{{/has_points}}
{{^has_points}}<p class="none">No active point.</p>{{/has_points}}
</article>
{{/groups}}
{{/has_groups}}
{{^has_groups}}<p class="none">No flight group.</p>{{/has_groups}}
</section>

<section id="messages">
<h2>Radio messages</h2>
{{#has_messages}}
<table>
<thead><tr><th>#</th><th>Message</th><th>Short</th><th>Sent when</th></tr></thead>
<tbody>
{{#messages}}
<tr id="{{anchor}}"><td class="num">{{number}}</td><td class="text">{{text}}</td><td class="text">{{short_id}}</td><td>{{send1}} {{op}} {{send2}}</td></tr>
{{/messages}}
</tbody>
</table>
{{/has_messages}}
{{^has_messages}}<p class="none">No radio message.</p>{{/has_messages}}
</section>

<footer><p>Written by {{generator}} from {{file}}.</p></footer>
</body>
</html>
)page";

}  // namespace report
