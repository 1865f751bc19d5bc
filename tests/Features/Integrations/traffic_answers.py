"""The analytics services' side in the traffic tests: Plausible's
"/api/v2/query" and Umami's "/api/websites/<id>/active", "/stats" and
"/pageviews". The bearer token names the scenario (what comes before a "#"
in it, so that each test can tell its own requests apart); every request is
kept, and "/traffic-requests?token=<token>" lists those made with a token."""

import datetime
import json
import threading

requests = []
lock = threading.Lock()


def day(offset):
    return (datetime.date.today() + datetime.timedelta(days=offset)).isoformat()


def local_midnight(offset):
    """That day's local midnight in ISO 8601 with its offset."""
    date = datetime.date.today() + datetime.timedelta(days=offset)
    return datetime.datetime.combine(date, datetime.time()).astimezone().isoformat()


def rows(count):
    return [{"dimensions": [day(-index)], "metrics": [index, 2 * index]} for index in range(count)]


def plausible(token, query):
    history = query.get("dimensions") == ["time:day"]
    if token == "p-ok":
        if history:
            return 200, {"results": [
                {"dimensions": [day(-1)], "metrics": [7, None]},
                {"dimensions": [day(-3)], "metrics": [-4, -2], "extra": True},
                {"metrics": [1, 1]},
                {"dimensions": [], "metrics": [1, 1]},
                {"dimensions": ["yesterday"], "metrics": [1, 1]},
                {"dimensions": [day(-2)], "metrics": [1]},
                {"dimensions": [day(-2)], "metrics": [5, 9]},
            ]}
        return 200, {"results": [{"metrics": [12, None]}, {"metrics": [1, 1]}]}
    if token == "p-negative":
        return 200, {"results": [{"metrics": [-3, -1], "dimensions": ["x"]}]}
    if token == "p-empty":
        return 200, {"results": []}
    if token == "p-one-metric":
        return 200, {"results": [{"metrics": [12]}]}
    if token == "p-no-results":
        return 200, {"rows": []}
    if token == "p-string-metric":
        return 200, {"results": [{"metrics": ["12", 3]}]}
    if token == "p-rows-400":
        return 200, {"results": rows(400)}
    if token == "p-rows-401":
        return 200, {"results": rows(401)}
    if token == "p-repeated-day":
        return 200, {"results": rows(3) + [{"dimensions": [day(-1)], "metrics": [1, 1]}]}
    return 401, {}


def series_point(x, y):
    return {"x": x, "y": y}


def umami(token, ending):
    if token == "u-active-401" and ending == "active":
        return 401, {}
    if ending == "active":
        return 200, {} if token == "u-no-visitors" else {"visitors": 5}
    if ending == "stats":
        if token == "u-stats-500":
            return 500, {}
        if token == "u-stats-broken":
            return 200, {"visitors": {"value": "many"}}
        return 200, {"visitors": {"value": 250}, "pageviews": {"value": -9}, "bounces": {"value": 1}}
    if token == "u-no-lists":
        return 200, {}
    if token == "u-repeated-session":
        return 200, {"sessions": [series_point(day(-2), 3), series_point(day(-2) + " 10:00:00", 4)]}
    return 200, {
        "sessions": [
            series_point(day(-1) + " 00:00:00", 40),
            series_point(day(-3), None),
            series_point(local_midnight(-2), -1),
            series_point(day(-4) + "T00:00:00", 9),
            series_point(None, 9),
        ],
        "pageviews": [
            series_point(day(-1) + " 00:00:00", 100),
            series_point(day(-1) + " 12:00:00", 20),
            series_point(day(-3), None),
            series_point("never", 5),
        ],
    }


def answer(method, path, query, token, body):
    """(status, JSON answer) for a traffic path, or None for any other path."""
    if path == "/traffic-requests":
        wanted = query.get("token", [""])[0]
        with lock:
            return 200, [entry for entry in requests if entry["token"] == wanted]
    parts = path.split("/")
    scenario = token.split("#")[0]
    if path == "/api/v2/query":
        reply = plausible(scenario, json.loads(body or "{}"))
    elif len(parts) == 5 and parts[1:3] == ["api", "websites"]:
        reply = umami(scenario, parts[4])
    else:
        return None
    with lock:
        requests.append({"method": method, "path": path, "query": {k: v[0] for k, v in query.items()},
                         "token": token, "body": json.loads(body) if body else None})
    return reply
