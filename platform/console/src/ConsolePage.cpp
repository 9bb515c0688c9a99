/*
 * Holds the terminal's whole browser side, markup, style and script, as one string that
 * HttpSession sends for a plain GET. The script takes the token from the page's own query and
 * opens a websocket to the same host and path, where ConsoleGate checks it again. A line that is
 * not blank goes out as one text message while the socket is open, and incoming JSON messages are
 * appended to the output.
 */
#include "ConsolePage.h"

namespace Platform
{

std::string_view ConsolePage::Html()
{
    // The script and ConsoleMessage share the names kind, type, text and stack, and a log line's
    // style class is built from its type, so "warning" becomes "log-warning"; renaming on one side
    // alone breaks the display. Text is set through textContent, so markup in a log line shows as
    // plain characters.
    static constexpr std::string_view kHtml = R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Debug console</title>
<style>
body { margin: 0; background: #111; color: #ddd; font: 14px monospace; display: flex; flex-direction: column; height: 100vh; }
#output { flex: 1; overflow-y: auto; padding: 8px; white-space: pre-wrap; }
#prompt { display: flex; border-top: 1px solid #333; }
#prompt span { padding: 6px; color: #8c8; }
#line { flex: 1; background: #111; color: #eee; border: none; outline: none; font: inherit; padding: 6px; }
.command { color: #8c8; }
.error, .log-error { color: #e66; }
.log-warning { color: #db5; }
.log-info, .note { color: #888; }
</style>
</head>
<body data-state="connecting">
<div id="output"></div>
<form id="prompt"><span>&gt;</span><input id="line" autocomplete="off" spellcheck="false" autofocus></form>
<script>
"use strict";
const output = document.getElementById("output");
const input = document.getElementById("line");
const token = new URLSearchParams(location.search).get("token") || "";
const address = "ws://" + location.host + location.pathname + "?token=" + encodeURIComponent(token);

function print(text, kind) {
  const line = document.createElement("div");
  line.className = kind;
  line.textContent = text;
  output.appendChild(line);
  output.scrollTop = output.scrollHeight;
}

const socket = new WebSocket(address);
socket.onopen = () => { document.body.dataset.state = "open"; print("Connected. Type help for the commands.", "note"); };
socket.onclose = () => { document.body.dataset.state = "closed"; print("Disconnected.", "note"); };
socket.onmessage = (event) => {
  let message;
  try { message = JSON.parse(event.data); } catch (error) { print(event.data, "reply"); return; }
  print(message.text, message.kind === "log" ? "log-" + message.type : message.kind);
  if (message.stack) print(message.stack, "log-" + message.type);
};

document.getElementById("prompt").addEventListener("submit", (event) => {
  event.preventDefault();
  const text = input.value;
  input.value = "";
  if (text.trim() === "") return;
  print("> " + text, "command");
  if (socket.readyState === WebSocket.OPEN) socket.send(text);
  else print("Not connected.", "error");
});
</script>
</body>
</html>
)html";
    return kHtml;
}

} // namespace Platform
