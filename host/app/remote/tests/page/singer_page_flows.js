// The singer page's flows in a DOM with a stubbed fetch: login, the
// remembered login, search, requests, favourites and hostile host strings.
"use strict";
const fs = require("fs");
const {JSDOM} = require("jsdom");

const page = fs.readFileSync(process.argv[2], "utf8");
const hostile = "<img src=x onerror=\"document.title='pwned'\">";
const failures = [];
function expect(condition, what) { if (!condition) failures.push(what); }
const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Replies by path; a function gets the parsed body.
function open(routes, setup) {
  const calls = [];
  const dom = new JSDOM(page, {
    url: "http://127.0.0.1:8080/",
    runScripts: "dangerously",
    beforeParse(window) {
      if (setup) setup(window);
      window.fetch = async (url, options) => {
        const body = options && options.body ? JSON.parse(options.body) : null;
        calls.push({url, body, headers: (options && options.headers) || {}});
        const path = url.split("?")[0];
        let route = routes[path];
        if (typeof route === "function") route = route(body, url);
        if (!route) route = [404, {}];
        const [status, json] = route;
        return {ok: status >= 200 && status < 300, status, json: async () => json};
      };
    },
  });
  const $ = (id) => dom.window.document.getElementById(id);
  const type = (id, value) => {
    $(id).value = value;
    $(id).dispatchEvent(new dom.window.Event("input"));
  };
  return {dom, $, type, calls, click: (id) => $(id).click()};
}

const scope = {profileId: "p1", venueId: "v1", profileName: "Main", venueName: "Back Room"};
const baseRoutes = () => ({
  "/api/state": [200, {libraryRevision: 7, scope}],
  "/api/singer/login": [200, {scope}],
  "/api/singer/favorites": [200, {
    favorites: [{songId: 3, title: "Both", artist: "A"}, {songId: 4, title: "Gone", available: false, message: "Not here"}],
    performanceCalendar: {days: [{level: 9, title: "2 songs"}, {level: -1, inRange: false}], weeks: 900, total: 2},
    libraryRevision: 8}],
  "/api/search": [200, {results: [{id: 5, title: hostile, artist: "</script><script>x()</script>", filename: "it's \"a\".mp3"}], libraryRevision: 9}],
  "/api/queue": [202, {status: "pending", message: "Remote request from Al for x"}],
});

async function loginAs(view) {
  await wait(20);
  view.type("loginName", "Al");
  view.type("loginCode", "12a34567");
  expect(view.$("loginCode").value === "123456", "a code field keeps the first six digits only");
  view.click("loginButton");
  await wait(50);
}

async function loginSearchAndRequest() {
  const view = open(baseRoutes());
  const {$, dom} = view;
  await wait(20);
  expect($("venueName").textContent === "Back Room" && $("venue").textContent === "Main profile", "venue brand");
  expect(!$("loginPanel").classList.contains("hidden") && $("requestPanel").classList.contains("hidden"),
         "the login panel shows first");
  await loginAs(view);
  expect(!$("requestPanel").classList.contains("hidden"), "login shows the request panel");
  expect($("signedIn").textContent === "Signed in as Al", "signed-in line");
  const cookie = decodeURIComponent(dom.window.document.cookie);
  expect(cookie.includes("\"singer\":\"Al\"") && !cookie.includes("123456"), "the remembered login never holds the code");

  // Favourites: the unavailable row is disabled and says so; the calendar is clamped.
  expect($("favoritesCount").textContent === "2", "favourite count");
  const rows = $("favorites").querySelectorAll("button.favorite");
  expect(rows[1].disabled && rows[1].textContent.includes("Missing") && rows[1].textContent.includes("Not here"),
         "an unavailable favourite is disabled and reads Missing");
  rows[0].click();
  expect(!$("requestFavoriteButton").disabled && rows[0].classList.contains("selected"), "choosing a favourite");
  expect($("activity").style.getPropertyValue("--weeks") === "53", "weeks clamped to 53");
  const cells = $("activity").children;
  expect(cells[0].getAttribute("data-level") === "4" && cells[1].getAttribute("data-level") === "0", "levels clamped");
  expect(cells[1].getAttribute("aria-label") === "No performances", "an empty day's label");

  // Search: two characters send nothing; three search once after the pause.
  view.type("query", "ab");
  await wait(300);
  expect($("status").textContent === "Type at least three characters", "short query text");
  expect(!view.calls.some((c) => c.url.startsWith("/api/search")), "a short query sends no search");
  view.type("query", "abc");
  view.type("query", "abcd");
  await wait(320);
  const searches = view.calls.filter((c) => c.url.startsWith("/api/search"));
  expect(searches.length === 1 && searches[0].url === "/api/search?q=abcd&limit=40", "one debounced search");
  const line = $("results").querySelector(".song");
  expect(line.querySelector(".songTitle").textContent === "</script><script>x()</script> - " + hostile,
         "host strings render literally");
  expect(line.textContent.includes("it's \"a\".mp3"), "a file name with quotes renders literally");
  expect(dom.window.document.querySelectorAll("img").length === 0, "no element comes from a host string");

  const request = line.querySelector("button");
  request.click();
  await wait(30);
  const posted = view.calls.filter((c) => c.url === "/api/queue").pop();
  expect(posted && posted.body.singerCode === "123456" && posted.body.songId === 5 && posted.body.libraryRevision === 9,
         "the request carries the code, id and latest revision");
  expect(posted && posted.headers["Content-Type"] === "application/json", "JSON content type");
  expect(request.textContent === "Requested" && request.disabled, "a sent request stays disabled");
  expect($("status").textContent === "Remote request from Al for x", "the host's message");
  await wait(50);
  expect(dom.window.document.title === "Kolo Remote Queue", "document title unchanged");
  view.click("logoutButton");
  expect(!$("loginPanel").classList.contains("hidden") && $("results").children.length === 0, "switch singer");
  expect(!dom.window.document.cookie.includes("koloRemoteLogin="), "switch singer forgets the login");
}

async function refusedRequestAndAccountSession() {
  const routes = baseRoutes();
  routes["/api/queue"] = [409, {status: "error", message: "Search result expired, please search again"}];
  routes["/api/search"] = [200, {results: [{id: 5, title: "T"}]}];
  routes["https://accounts.kolo.invalid/api/account/favorites"] = [200, {favorites: [{songId: 3, title: "Both", artist: "A"}]}];
  routes["https://accounts.kolo.invalid/api/account/singers/link"] = [401, {}];
  const view = open(routes, (window) => {
    window.localStorage.setItem("koloAccountToken", "tok");
    window.localStorage.setItem("koloAccountUser", JSON.stringify({email: "a@b.c"}));
  });
  const {$, dom} = view;
  await loginAs(view);
  await wait(50);
  const rows = $("favorites").querySelectorAll("button.favorite");
  expect(rows.length === 2 && rows[0].textContent.includes("Kolo account favorite"),
         "the account row comes first and the host's copy is dropped");
  expect(dom.window.localStorage.getItem("koloAccountToken") === null && $("accountState").textContent === "Optional",
         "an account 401 ends the account session");
  view.type("query", "tee");
  await wait(320);
  const request = $("results").querySelector("button");
  request.click();
  await wait(30);
  expect(!request.disabled && $("status").textContent === "Search result expired, please search again",
         "a refused request re-enables its button");
}

async function rememberedLoginsAndTakenNames() {
  const remembered = (s) => (window) => {
    window.document.cookie = "koloRemoteLogin=" + encodeURIComponent(JSON.stringify(
        Object.assign({schema: "kolo-remote-login-v1", singer: "Bo", code: "654321"}, s))) + "; Path=/";
  };
  let view = open(baseRoutes(), remembered({profileId: "p1", venueId: "other"}));
  await wait(30);
  expect(view.$("loginName").value === "Bo" && view.$("loginCode").value === "", "another scope fills only the name");
  view = open(baseRoutes(), remembered({profileId: "p1", venueId: "v1"}));
  await wait(30);
  expect(view.$("loginCode").value === "654321", "an older remembered login of this scope fills the code");

  const routes = baseRoutes();
  routes["/api/singer/check"] = [200, {available: false, message: "Singer name is taken"}];
  view = open(routes);
  await wait(20);
  view.click("showCreate");
  view.type("createName", "Bo");
  view.type("createCode", "111111");
  view.click("createButton");
  await wait(50);
  expect(!view.calls.some((c) => c.url === "/api/singer"), "a taken name sends no creation");
  expect(view.$("nameStatus").textContent === "Singer name is taken", "the name check's message");
}

(async () => {
  await loginSearchAndRequest();
  await refusedRequestAndAccountSession();
  await rememberedLoginsAndTakenNames();
  for (const failure of failures) console.error("FAILED: " + failure);
  console.log(failures.length ? failures.length + " failed" : "all page flows passed");
  process.exit(failures.length ? 1 : 0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
