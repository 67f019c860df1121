#!/usr/bin/env python3
"""The demo news world: a definition server and three Chinese sports sites on one local HTTP server.

Start:  python3 tools/newsworld/newsworld.py [--port N] [--host 127.0.0.1] [--latency-ms N]
            [--fail-rate F] [--seed S] [--date YYYY-MM-DD] [--article-kb N]
It prints "listening on http://HOST:PORT/" (flushed) once it accepts connections and stops cleanly
on SIGTERM or SIGINT. --port 0 picks a free port. Standard library only.

Definition chain (texts in the definition format; every address names HOST:PORT as started):
  /                       version pointer: VerNum 4, VerSelfUrl = this address, VerUrl, S 1.00 and 1.03
  /def/catalogue.txt      catalogue: VerNum 4, NavNum 3 -> /def/navigation.txt, AdNum 2 -> /def/adverts.txt
  /def/navigation.txt     NavVerNum 3; DateFormat yyyymmdd, yyyy-mm\\/dd, yy_m_d; the fixed views
                          按日期查看, 我的最爱, then the three sites, then 回收站
  /def/adverts.txt        AdVerNum 2; three main-window adverts /ad/main1-3.htm, two progress-window
                          adverts /ad/progress1-2.htm; start page /welcome.htm
  /probe.htm              the probe document ("//probe.htm" too);  /manifest.json  see below
A program whose stored texts are all at version 0 takes the whole chain in one start.

Sites (each category's list page address is its keyURL; articles live below the list page's folder):
  云端体育 /site/yunduan/   UTF-8 (charset in the header of list pages, only in <meta> on articles)
      国际足球 soccer/   NBA nba/index.html   网球 tennis/list.shtml
      articles  /site/yunduan/<cat>/20240315/n12345.shtml      pattern yyyymmdd
  华夏球讯 /site/huaxia/    GBK, charset in the HTTP header (articles also carry a gb2312 <meta>)
      中超 csl/index.htm   国足 team/index.htm   综合 others/list.asp?page=1
      articles  /site/huaxia/<cat>/2024-03/15/content_12345.htm  pattern yyyy-mm\\/dd
  南方体坛 /site/nanfang/   GBK, charset only in a <meta> (list pages stay within GB2312)
      CBA cba/   排球 volleyball/index.html   乒羽 pingpong/index.html
      articles  /site/nanfang/<cat>/24_3_15/art12345.html        pattern yy_m_d

Every list page (today = --date or the local date of each request) links all of today's and all of
yesterday's articles of its category (8-12 a day), two articles of each of the four days before,
about twenty undated navigation, archive, mail and external links, a dated photo and a dated video
link without "htm", and three dated articles that a harvest must not take: one inside a comment, one
inside a form and one whose "<a" is followed by a line break. Links are written directory-relative,
root-relative and absolute; a day's fifth huaxia article as "HTTP://...", its sixth yunduan article
with "./" and its fifth nanfang article with "../"; huaxia writes upper-case unquoted anchors with
<FONT> inside, nanfang "< a  href = "..." >...< /a>" and "<a HREF=...>". The first article of
the day also heads the page in a headline box (its text wins) and a picture link repeats the
third one's address; list pages of a site's second and third category repeat two of today's
articles of the first category, so with every category ticked those belong to the first. The
third NBA article of each day has an apostrophe in its address ("o'neal-12345.shtml").
Article pages are 4-6 KB: Chinese sports text whose teams and players match its title, a <title>,
scripts (window.close, window.closed, Window.Close in a comment), related links, readers'
comments and attributes on <body> (none on nanfang articles).

/manifest.json lists, per category in navigation order, every article a harvest of all categories
takes: its resolved address, its link text, its date (YYYY-MM-DD) and whether --fail-rate fails it.
A harvest with FetchDays N (up to 6: list pages reach five days back) takes the entries dated
within the last N days.

Knobs: --latency-ms delays every answer; --fail-rate F answers 500 for that fraction of article
pages, chosen by seed and address (the same pages on every request); --seed changes every site's
articles; --article-kb N pads every article page to at least N KB. Same date and seed give
byte-identical pages. Other addresses answer 404.

Pictures and style sheet of the articles (generated, the same bytes on every request): each article
page names its site's style sheet /site/<site>/css/article.css (root-relative), the site logo
/site/<site>/img/logo.png (written relative, with "../"), and a photo of its own, p<number>.png in
the article's folder (directory-relative); the style sheet names /site/<site>/img/bg.png as
url(../img/bg.png). Logo and photos are PNGs of a few KB, different per site and per article;
every other picture address answers a 1x1 GIF.
"""

import argparse
import datetime
import functools
import hashlib
import html
import json
import posixpath
import random
import re
import signal
import struct
import sys
import time
import urllib.parse
import zlib
from dataclasses import dataclass
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

# ---------------------------------------------------------------------------------------------
# Vocabulary. Every name a category uses must be encodable in its site's charset.

REPORTERS = ["王海涛", "李明远", "张立新", "陈晓峰", "刘建国", "赵文华", "孙志强", "周国平"]
CITIES = ["北京", "上海", "广州", "天津", "大连", "沈阳", "成都", "南京", "武汉", "深圳"]
WEEKDAYS = ["周一", "周二", "周三", "周四", "周五", "周六", "周日"]

TITLES = {
    "soccer": [
        "{E}：{A}{s1}比{s2}{B}", "{P}梅开二度 {A}{s1}-{s2}力克{B}", "{E}前瞻：{A}客场挑战{B}",
        "{A}主帅：下轮对阵{B}必须拿分", "伤病困扰{A} {P}将缺席{n2}周", "{A}宣布与{P}续约{n2}年",
        "{P}：\"我们会赢回来\"", "{E}第{n}轮：{A}主场战平{B}", "{A}{s1}-{s2}逆转{B} {Q}读秒绝杀",
    ],
    "basketball": [
        "{A}{b1}-{b2}{B} {P}砍下{pts}分", "{P}{pts}分{reb}篮板 {A}擒{B}", "{A}主场负于{B}遭遇{n2}连败",
        "{P}当选本周最佳球员", "{E}：{A}客场击败{B}", "{Q}伤愈复出 {A}{b1}-{b2}力克{B}",
        "{A}加时险胜{B} {P}全场{pts}分", "{A}{n}连胜终结 {B}{b1}-{b2}爆冷",
    ],
    "racket": [
        "{E}：{P}直落两局晋级{R}", "{P}逆转{Q} 首夺{E}冠军", "{P}因伤退出{E}", "世界排名：{P}升至第{rank}位",
        "{E}{R}：{P}苦战三局淘汰{Q}", "{P}：{E}的目标是进入{R}", "{E}爆冷 {Q}首轮出局",
    ],
    "volleyball": [
        "{E}：{A}3比{v2}战胜{B}", "{P}：我们要打好每一分", "{A}公布大名单 {P}领衔", "{E}：{A}3比{v2}力克{B}",
        "{A}主教练：{P}状态正在恢复", "{E}第{n}轮：{B}爆冷负于{A}", "{A}集训结束 {P}入选最终名单",
    ],
    "multi": [
        "{E}：{P}夺得{sport}金牌", "{P}{sport}成绩创赛季最好", "{E}{sport}决赛 {P}力压{Q}夺冠",
        "{P}伤愈复出 {E}剑指金牌", "{sport}国家队公布{E}参赛名单", "{E}首日：{P}{sport}摘银",
    ],
}

SENTENCES = {
    "soccer": [
        "本场比赛是{E}第{n}轮的焦点战，{A}坐镇主场迎战{B}，现场共有{crowd}名观众到场助威。",
        "开场仅{m1}分钟，{P}在禁区前沿接队友传球，一脚劲射破门，帮助{A}取得领先。",
        "易边再战，{B}加强了进攻，{Q}的头球攻门击中横梁弹出，错失扳平良机。",
        "第{m2}分钟，{A}打出一次漂亮的反击，{P}带球突破后冷静推射得手，将比分扩大。",
        "赛后，{A}主教练在新闻发布会上表示：“球队今天的表现非常出色，队员们执行了赛前的布置。”",
        "{B}主教练则承认，球队在防守端犯了太多低级错误，“我们必须尽快调整状态。”",
        "这场胜利让{A}在积分榜上的排名升至第{rank}位，与领头羊的分差缩小到{gap}分。",
        "据悉，{Q}在比赛中拉伤了大腿肌肉，预计将缺席接下来{n2}周的比赛。",
        "上半场双方都比较谨慎，{A}控球率达到百分之{pct}，但真正威胁{B}球门的机会并不多。",
        "{P}本赛季已经打进{n}球，目前高居射手榜第{rank}位。",
        "{A}队长在赛后表示，全队上下都憋着一股劲，一定要拿下这场比赛。",
        "{B}门将多次做出精彩扑救，避免了球队输掉更多的球。",
        "比赛第{m1}分钟，{Q}因为犯规被主裁判出示黄牌。",
        "{E}将在下周继续进行，{A}将在客场迎来一场硬仗。",
    ],
    "basketball": [
        "{A}今天在主场以{b1}比{b2}击败{B}，{P}全场得到{pts}分{reb}个篮板。",
        "首节比赛{A}就打出一波{n}比{m0}的攻击波，{P}连续命中{three}记三分球。",
        "第三节{B}一度将比分追至只差{gap}分，但{Q}在关键时刻两罚全失。",
        "末节{A}稳住局面，{P}在比赛还剩{sec}秒时强攻上篮得手，锁定胜局。",
        "{A}主教练赛后表示：“我们的防守是取胜的关键，{P}今天打得非常聪明。”",
        "本场比赛前，{A}已经取得{n2}连胜，目前在联盟中排名第{rank}位。",
        "{B}方面，{Q}拿下全队最高的{pts2}分，但球队整体命中率只有百分之{pct}。",
        "两队在篮板球上的差距十分明显，{A}全场抢下{reb2}个篮板，比对手多出{gap}个。",
        "{P}赛后接受采访时说：“我只是做了自己该做的事，队友们给了我很好的机会。”",
        "{P}本场比赛还送出了{n2}次助攻，显示出全面的技术。",
        "两队上次交手时，{B}曾在主场大胜{A}。",
        "{A}的替补阵容发挥出色，替补席共贡献了{pts2}分。",
    ],
    "racket": [
        "在{C}进行的{E}{R}比赛中，{P}以两比零战胜{Q}。",
        "首局比赛双方战至{x}平，{P}凭借一记漂亮的斜线球拿下关键分。",
        "第二局{Q}的状态明显下滑，连续出现{n2}次失误，{P}趁势扩大领先。",
        "赛后{P}说：“今天的对手很顽强，我只是把握住了机会。”",
        "下一轮{P}将迎战{Q}，这也是两人本赛季第{n2}次交手。",
        "整场比赛持续了{m2}分钟，{P}的发球得分率达到百分之{pct}。",
        "教练组表示，{P}最近的训练状态很好，技术上也有了新的提高。",
        "{P}本赛季已经获得了{n2}个单打冠军。",
        "{Q}在赛后表示，自己在关键分的处理上还不够果断。",
        "比赛在{C}体育馆进行，现场座无虚席。",
        "这是{P}职业生涯中第{n}次参加{E}。",
    ],
    "volleyball": [
        "{E}今天在{C}展开争夺，{A}以3比{v2}战胜{B}。",
        "首局{A}开局不利，一度以{x}比{x2}落后，{P}连续扣球得分帮助球队反超。",
        "第三局{B}的{Q}发球连续得分，{A}主教练及时叫了暂停，稳住了阵脚。",
        "{P}全场比赛扣球得到{pts2}分，拦网得到{n2}分，是本场得分最多的球员。",
        "赛后{A}主教练表示：“姑娘们今天打得很顽强，一传也比上一场稳定。”",
        "这场胜利让{A}在小组中保持不败，下一场将迎战{B}。",
        "{A}的拦网表现出色，全场共拦死对手{n2}次。",
        "{B}的一传不稳，给了{A}很多反击的机会。",
        "第四局双方战至{x}平后，{P}连续两次扣球得手。",
        "{Q}赛后表示，球队在关键时刻的发挥还不够稳定。",
        "本次比赛是{A}备战大赛的重要热身。",
    ],
    "multi": [
        "{E}今天在{C}结束了第{n2}个比赛日的争夺，{P}在{sport}比赛中发挥出色。",
        "{P}的成绩比第二名的{Q}高出一大截，现场观众报以热烈的掌声。",
        "这是{P}本赛季第{n2}次站上最高领奖台，{Q}获得银牌。",
        "国家体育总局有关负责人表示，这批年轻运动员的表现令人满意。",
        "据了解，{P}赛前刚刚结束了为期{n}天的高原集训，状态正处在上升期。",
        "本次比赛共有来自{n}个省市的{crowd3}名运动员参加，是历届规模最大的一次。",
        "{P}赛后表示，这枚金牌要献给一直支持自己的教练和家人。",
        "{sport}项目的竞争越来越激烈，年轻选手不断涌现。",
        "{Q}虽然只获得第二名，但成绩已经达到了个人最好水平。",
        "比赛在{C}新落成的体育中心举行。",
    ],
}

GENERIC = [
    "据本网记者{reporter}从{C}发回的报道，这场比赛吸引了众多媒体的关注。",
    "业内人士分析认为，这一结果将对本赛季的整体格局产生深远影响。",
    "目前，球队已经返回驻地进行休整，将于{wd}开始下一阶段的备战。",
    "比赛当天{C}天气晴朗，气温适宜，场地条件也十分理想。",
    "电视转播数据显示，这场比赛的收视率创下了本赛季的新高。",
    "有关专家指出，年轻球员的迅速成长是这支队伍最大的收获。",
    "不少球迷在赛后通过网络留言，对球队的表现表示满意。",
    "本轮比赛结束后，各队将迎来为期一周的休整期。",
    "赛前，双方教练都在媒体面前表达了取胜的信心。",
    "有观众表示，这是他们本赛季看过的最精彩的一场比赛。",
    "由于天气原因，比赛推迟了半个小时才开始。",
    "比赛结束后，{P}在混合采访区停留了很长时间，耐心回答记者的提问。",
    "按照赛程安排，下一场比赛将在{wd}进行。",
    "{P}表示，自己会继续努力，争取在接下来的比赛中有更好的表现。",
    "多家电视台对本场比赛进行了现场直播。",
]

ROUNDS = ["第二轮", "十六强", "八强", "半决赛", "决赛"]


@dataclass(frozen=True)
class Category:
    slug: str        # folder of the list page and its articles below the site
    name: str        # display name in the navigation text
    page: str        # list page below the folder ("" for the folder itself), may carry a query
    kind: str        # vocabulary kind
    teams: tuple
    players: tuple
    events: tuple
    sport: tuple = ("田径",)
    rivals: tuple = ()   # opponents of the teams, when the teams never meet each other


@dataclass(frozen=True)
class Site:
    key: str
    name: str
    encoding: str            # bytes of list pages
    article_encoding: str    # bytes of article pages
    header_charset: bool     # charset in the HTTP Content-Type (else only in a <meta>)
    forms: tuple             # link form of the k-th article on its own list page, by k modulo length
    special: tuple           # (k, form) pairs overriding forms
    hot_form: str            # link form of the headline box
    categories: tuple

    def day_text(self, day):
        """The day written as this site writes it into article addresses."""
        if self.key == "yunduan":
            return f"{day.year:04}{day.month:02}{day.day:02}"
        if self.key == "huaxia":
            return f"{day.year:04}-{day.month:02}/{day.day:02}"
        return f"{day.year % 100:02}_{day.month}_{day.day}"

    def article_file(self, number):
        return {"yunduan": f"n{number}.shtml", "huaxia": f"content_{number}.htm"}.get(
            self.key, f"art{number}.html")


SITES = (
    Site("yunduan", "云端体育", "utf-8", "utf-8", True,
         ("dir", "root", "dir", "abs"), ((5, "dot"),), "abs", (
             Category("soccer", "国际足球", "", "soccer",
                      ("皇家马德里", "巴塞罗那", "曼联", "利物浦", "拜仁慕尼黑", "AC米兰", "国际米兰",
                       "尤文图斯", "阿森纳", "切尔西", "多特蒙德", "巴黎圣日耳曼"),
                      ("贝克汉姆", "罗纳尔多", "齐达内", "欧文", "亨利", "舍甫琴科", "菲戈", "劳尔",
                       "范尼斯特鲁伊", "托蒂", "皮耶罗", "卡卡"),
                      ("欧冠", "英超", "西甲", "意甲", "德甲")),
             Category("nba", "NBA", "index.html", "basketball",
                      ("火箭", "湖人", "马刺", "国王", "小牛", "森林狼", "凯尔特人", "活塞", "篮网",
                       "太阳", "公牛", "76人"),
                      ("姚明", "科比", "邓肯", "麦迪", "加内特", "诺维茨基", "艾弗森", "詹姆斯",
                       "纳什", "韦德", "卡特", "马布里"),
                      ("NBA常规赛", "NBA季后赛", "全明星赛")),
             Category("tennis", "网球", "list.shtml", "racket", (),
                      ("费德勒", "纳达尔", "阿加西", "罗迪克", "小威廉姆斯", "莎拉波娃", "海宁", "李娜",
                       "郑洁", "晏紫", "孙甜甜", "达文波特"),
                      ("澳网", "法网", "温网", "美网", "中国网球公开赛")),
         )),
    Site("huaxia", "华夏球讯", "gbk", "gbk", True,
         ("root", "root", "dir"), ((4, "ABS"),), "root", (
             Category("csl", "中超", "index.htm", "soccer",
                      ("北京国安", "上海申花", "山东鲁能", "大连实德", "天津泰达", "深圳健力宝",
                       "辽宁中誉", "四川冠城", "青岛中能", "沈阳金德", "武汉黄鹤楼", "重庆力帆"),
                      ("郝海东", "李明", "徐云龙", "杨璞", "李金羽", "韩鹏", "张喆", "申思",
                       "于根伟", "李玮峰", "邵佳一", "曲波"),
                      ("中超联赛", "足协杯", "超霸杯")),
             Category("team", "国足", "index.htm", "soccer",
                      ("国足", "国奥队", "国青队"),
                      ("郑智", "邵佳一", "孙继海", "李铁", "范志毅", "李玮峰", "杜威", "刘云飞",
                       "孙祥", "李毅", "张喆", "郜林"),
                      ("世界杯预选赛", "亚洲杯", "东亚四强赛", "热身赛"),
                      rivals=("科威特", "马来西亚", "中国香港", "伊朗", "日本", "韩国", "沙特", "约旦")),
             Category("others", "综合", "list.asp?page=1", "multi", (),
                      ("刘翔", "王军霞", "郭晶晶", "田亮", "罗雪娟", "李小鹏", "杨威", "占旭刚", "杜丽",
                       "张宁", "王义夫", "邢慧娜"),
                      ("全国锦标赛", "大奖赛总决赛", "亚运会选拔赛", "世界杯赛"),
                      ("田径", "游泳", "跳水", "体操", "举重", "射击")),
         )),
    Site("nanfang", "南方体坛", "gb2312", "gbk", False,
         ("dir", "root", "abs"), ((4, "dotdot"),), "root", (
             Category("cba", "CBA", "", "basketball",
                      ("八一火箭", "广东宏远", "辽宁盼盼", "江苏南钢", "上海东方", "山东黄金",
                       "北京首钢", "新疆广汇", "吉林东北虎", "浙江万马", "云南红河", "福建浔兴"),
                      ("王治郅", "易建联", "朱芳雨", "杜锋", "刘炜", "李楠", "张劲松", "胡卫东",
                       "巴特尔", "孙悦", "李群", "张云松"),
                      ("CBA联赛", "CBA季后赛", "全明星赛")),
             Category("volleyball", "排球", "index.html", "volleyball",
                      ("中国女排", "古巴女排", "俄罗斯女排", "巴西女排", "美国女排", "天津女排",
                       "八一女排", "江苏女排"),
                      ("赵蕊蕊", "冯坤", "杨昊", "周苏红", "张越红", "刘亚男", "王丽娜", "李珊",
                       "张萍", "宋妮娜"),
                      ("女排大奖赛", "女排联赛", "世界杯排球赛", "亚洲锦标赛")),
             Category("pingpong", "乒羽", "index.html", "racket", (),
                      ("王励勤", "马琳", "王皓", "孔令辉", "刘国梁", "张怡宁", "王楠", "郭跃", "林丹",
                       "鲍春来", "谢杏芳", "陈宏"),
                      ("世乒赛", "乒乓球公开赛", "全英羽毛球赛", "汤姆斯杯", "尤伯杯")),
         )),
)

# ---------------------------------------------------------------------------------------------
# Deterministic generation: every choice comes from a generator seeded by a hash of its inputs.


def rng_for(*parts):
    digest = hashlib.sha256("|".join(str(p) for p in parts).encode("utf-8")).digest()
    return random.Random(int.from_bytes(digest[:8], "big"))


def slots(rng, cat):
    """One filling of every template slot for a category."""
    teams = list(cat.teams) or ["主队", "客队"]
    a, b = (rng.choice(teams), rng.choice(cat.rivals)) if cat.rivals else rng.sample(teams, 2)
    p, q = rng.sample(cat.players, 2)
    s1 = rng.randint(1, 4)
    b1 = rng.randint(88, 121)
    x = rng.randint(10, 23)
    return {
        "A": a, "B": b, "P": p, "Q": q, "E": rng.choice(cat.events), "sport": rng.choice(cat.sport),
        "R": rng.choice(ROUNDS), "C": rng.choice(CITIES), "reporter": rng.choice(REPORTERS),
        "wd": rng.choice(WEEKDAYS), "s1": s1, "s2": rng.randint(0, s1 - 1), "b1": b1,
        "b2": b1 - rng.randint(1, 18), "v2": rng.randint(0, 2), "n": rng.randint(3, 28),
        "n2": rng.randint(2, 6), "m0": rng.randint(0, 6), "m1": rng.randint(3, 40),
        "m2": rng.randint(50, 88), "rank": rng.randint(1, 12), "gap": rng.randint(1, 9),
        "pct": rng.randint(38, 67), "pts": rng.randint(18, 45), "pts2": rng.randint(12, 30),
        "reb": rng.randint(5, 16), "reb2": rng.randint(38, 55), "three": rng.randint(2, 6),
        "sec": rng.randint(5, 40), "x": x, "x2": x + rng.randint(2, 4),
        "crowd": rng.randint(8000, 65000), "crowd3": rng.randint(300, 1200),
    }


@dataclass(frozen=True)
class Article:
    site: Site
    cat: Category
    day: datetime.date
    k: int               # position in its day, 0 = newest
    variant: int         # which cast (teams, players, scores) the title and the text share
    number: int
    title: str           # the title as the article page shows it
    hour: int
    minute: int

    @property
    def file(self):
        if self.site.key == "yunduan" and self.cat.slug == "nba" and self.k == 2:
            return f"o'neal-{self.number}.shtml"
        return self.site.article_file(self.number)

    @property
    def rel(self):
        """Address below the category folder."""
        return f"{self.site.day_text(self.day)}/{self.file}"

    @property
    def path(self):
        return f"/site/{self.site.key}/{self.cat.slug}/{self.rel}"


VISIBLE_MIN, VISIBLE_MAX, HIDDEN = 8, 12, 3


@functools.lru_cache(maxsize=4096)
def day_articles(seed, site, cat, day):
    """The articles of one category and day: the visible ones, then HIDDEN more that list pages
    only show in a comment, a form and an anchor broken by a line break."""
    rng = rng_for(seed, site.key, cat.slug, day.isoformat())
    count = rng.randint(VISIBLE_MIN, VISIBLE_MAX) + HIDDEN
    base = rng.randint(10000, 80000)
    minutes = sorted(rng.sample(range(6 * 60, 23 * 60), count), reverse=True)
    titles, variants = [], []
    for k in range(count):
        for variant in range(20):   # titles of one day differ
            cast_rng = cast(seed, site, cat, day, k, variant)
            fill = slots(cast_rng, cat)
            template = ("奥尼尔{pts}分{reb}篮板 {A}{b1}-{b2}胜{B}" if site.key == "yunduan"
                        and cat.slug == "nba" and k == 2 else cast_rng.choice(TITLES[cat.kind]))
            title = template.format(**fill)
            if title not in titles:
                break
        titles.append(title)
        variants.append(variant)
    return tuple(Article(site, cat, day, k, variants[k], base + 13 * k + rng.randint(0, 12), titles[k],
                         minutes[k] // 60, minutes[k] % 60) for k in range(count))


def cast(seed, site, cat, day, k, variant):
    """The generator whose first slots() call is an article's cast."""
    return rng_for(seed, "cast", site.key, cat.slug, day.isoformat(), k, variant)


def visible(seed, site, cat, day):
    return day_articles(seed, site, cat, day)[:-HIDDEN]


# ---------------------------------------------------------------------------------------------
# Links. A link form says how a list page writes an article's address; resolved() is the address
# the program makes of it (text joins only, so "./", "../" and "HTTP://" stay in it).


def own_form(site, k):
    return dict(site.special).get(k, site.forms[k % len(site.forms)])


def href(world, form, art):
    return {
        "dir": art.rel, "root": art.path, "abs": world.base + art.path[1:],
        "ABS": "HTTP://" + world.base[len("http://"):] + art.path[1:],
        "dot": "./" + art.rel, "dotdot": f"../{art.cat.slug}/{art.rel}",
    }[form]


def resolved(world, form, art):
    folder = f"{world.base}site/{art.site.key}/{art.cat.slug}/"
    return {"dir": world.base + art.path[1:], "root": world.base + art.path[1:],
            "abs": world.base + art.path[1:], "ABS": href(world, "ABS", art),
            "dot": folder + "./" + art.rel, "dotdot": folder + href(world, "dotdot", art)}[form]


def link_text(site, title):
    """The text a list page shows for a title (yunduan escapes quotes)."""
    return title.replace('"', "&quot;") if site.key == "yunduan" else title


def saved_title(text):
    """The title a harvest saves for a readable link text: references decoded, trimmed."""
    return html.unescape(text).strip()


def anchor(site, h, text, style="plain", k=0):
    """One anchor in the site's own way of writing HTML."""
    if site.key == "huaxia":
        return {"plain": f"<A HREF={h} TARGET=_blank><FONT color=#003366>{text}</FONT></A>",
                "nav": f"<A HREF={h}>{text}</A>",
                "image": f"<A HREF={h}><IMG SRC=/site/huaxia/img/{text}.jpg border=0></A>",
                "broken": f"<A\nHREF={h}>{text}</A>"}[style]
    if style == "image":
        return f'<a href="{h}"><img src="/site/{site.key}/img/{text}.jpg" border="0" alt=""></a>'
    if style == "broken":
        return f'<a\nhref="{h}">{text}</a>'
    if site.key == "nanfang" and style == "plain":
        return f'< a  href = "{h}" >{text}< /a>' if k % 2 == 0 else f'<a HREF="{h}" class="t">{text}</a>'
    extra = ' target="_blank"' if style == "plain" else ""
    return f'<a href="{h}"{extra}>{text}</a>'


class Page:
    """A list page under construction: its HTML and, in page order, the article links a harvest
    takes from it (resolved address, link text, article)."""

    def __init__(self):
        self.html = []
        self.taken = []

    def add(self, html):
        self.html.append(html)

    def link(self, world, site, form, art, text, style="plain"):
        self.add(anchor(site, href(world, form, art), text, style, art.k))
        self.taken.append((resolved(world, form, art), saved_title(text), art))

    def text(self):
        return "\n".join(self.html) + "\n"


def list_page(world, site, cat, today):
    seed = world.seed
    page = Page()
    today_arts = day_articles(seed, site, cat, today)
    own = visible(seed, site, cat, today)
    charset_meta = ('<meta http-equiv="Content-Type" content="text/html; charset=gb2312">\n'
                    if not site.header_charset else "")
    page.add(f"""<html>
<head>
{charset_meta}<title>{cat.name}_{site.name}</title>
<style type="text/css">body{{font-size:12px}} li{{line-height:22px}} .time{{color:#999999}}</style>
<script language="JavaScript"><!--
function setHome(o){{ o.style.behavior='url(#default#homepage)'; o.setHomePage('{world.base}'); }}
//--></script>
</head>
<body topmargin="0" leftmargin="0" bgcolor="#ffffff">
<a name="top"></a>
<table width="760" class="nav"><tr><td>""")
    nav = [(f"/site/{site.key}/index.html", "首页")]
    nav += [(f"/site/{site.key}/{c.slug}/{c.page}", c.name) for c in site.categories]
    nav += [(f"/site/{site.key}/photo/index.html", "图片"), (f"/site/{site.key}/video/", "视频"),
            ("javascript:void(0)", "论坛")]
    page.add(" | ".join(anchor(site, h, t, "nav") for h, t in nav))
    page.add(f" | <a href='/site/{site.key}/schedule.html'>赛程</a></td></tr></table>")
    page.add(f'<div class="logo"><img src="/site/{site.key}/img/logo.gif" alt="{site.name}"></div>')
    headline = own[0]
    page.add('<div class="hot">')
    page.link(world, site, site.hot_form, headline, "【头条】" + link_text(site, headline.title), "plain")
    page.add("</div>")
    first = site.categories[0]
    if cat != first:
        page.add(f'<div class="related"><b>{first.name}推荐</b><br>')
        for art in visible(seed, site, first, today)[1:3]:
            page.link(world, site, "root", art, link_text(site, art.title))
        page.add("</div>")
    page.add(f"<h2>今日{cat.name}</h2>\n<ul>")
    for art in own:
        page.add("<li>")
        page.link(world, site, own_form(site, art.k), art, link_text(site, art.title))
        page.add(f' <span class="time">({art.hour:02}:{art.minute:02})</span></li>')
        if art.k == 2:   # the picture repeats the address of the text link above it
            page.add(anchor(site, href(world, own_form(site, 2), art), f"p{art.number}", "image"))
    broken = today_arts[-1]
    page.add("<li>" + anchor(site, broken.rel, link_text(site, broken.title), "broken") + "</li>")
    page.add("</ul>")
    page.add(anchor(site, f"/site/{site.key}/{cat.slug}/more_1.html", "更多今日新闻&gt;&gt;", "nav"))
    page.add("<h2>昨日新闻</h2>\n<ul>")
    for art in visible(seed, site, cat, today - datetime.timedelta(days=1)):
        page.add("<li>")
        page.link(world, site, own_form(site, art.k), art, link_text(site, art.title))
        page.add(f' <span class="time">({art.day.month:02}-{art.day.day:02})</span></li>')
    page.add("</ul>\n<h2>往日回顾</h2>\n<ul>")
    for back in range(2, 6):
        arts = visible(seed, site, cat, today - datetime.timedelta(days=back))
        for art in (arts[1], arts[3]):
            page.add("<li>")
            page.link(world, site, own_form(site, art.k), art, link_text(site, art.title))
            page.add(f' <span class="time">({art.day.month:02}-{art.day.day:02})</span></li>')
    page.add("</ul>")
    page.add(anchor(site, f"/site/{site.key}/{cat.slug}/more_2.html", "更多往日新闻&gt;&gt;", "nav"))
    day_text = site.day_text(today)
    page.add(f'<div class="media"><a href="/site/{site.key}/photo/{day_text}/p{headline.number}.jpg" '
             f'target="_blank"><img src="/site/{site.key}/img/s{headline.number}.jpg" border="0"></a>')
    page.add(f'<a href="/site/{site.key}/video/play.php?d={day_text}&amp;id={headline.number}">'
             f"视频：{link_text(site, headline.title)}</a></div>")
    commented, in_form = today_arts[-3], today_arts[-2]
    page.add(f"<!-- 旧版头条，保留备查\n{anchor(site, commented.rel, link_text(site, commented.title))}\n-->")
    form_open, form_close = (("<FORM name=vote action=/site/huaxia/vote.asp method=post>", "</FORM>")
                             if site.key == "huaxia" else
                             (f'<form name="vote" action="/site/{site.key}/vote.asp" method="post">',
                              "</form>"))
    page.add(f"{form_open}本期投票：{anchor(site, in_form.rel, link_text(site, in_form.title))}"
             f' <input type="radio" name="v" value="1">支持 <input type="submit" value="投票">'
             f"{form_close}")
    footer = [(f"/site/{site.key}/about.html", "关于我们"), ("mailto:editor@example.com", "联系我们"),
              (f"/site/{site.key}/ad.html", "广告服务"), (f"/site/{site.key}/sitemap.html", "网站地图"),
              ("http://www.example.com/sports/index.htm", "友情链接"), ("#top", "返回顶部")]
    page.add('<div class="footer">' + " | ".join(anchor(site, h, t, "nav") for h, t in footer))
    page.add(f"<br>Copyright &copy; {today.year} {site.name} 版权所有</div>\n</body>\n</html>")
    return page


# ---------------------------------------------------------------------------------------------
# Article pages.


NAMES = ("A", "B", "P", "Q", "E", "sport", "R", "C", "reporter")

COMMENTS = [
    "{P}是好样的，支持！", "这场比赛看得太过瘾了。", "裁判的判罚有问题吧？", "期待下一场比赛！",
    "顶一下，报道写得不错。", "希望{Q}早日找回状态。", "{E}越来越好看了。", "说得有道理，同意楼上。",
    "{C}的球迷永远支持你们！", "技术统计能不能再详细一点？",
]


def article_cast(world, art):
    return slots(cast(world.seed, art.site, art.cat, art.day, art.k, art.variant), art.cat)


def article_pass(world, art, number):
    """The paragraphs of one pass: the sentences of the article's kind in their narrative order,
    with eight general ones put in between. Pass 0 is the article; later passes pad it, with the
    same names and new figures."""
    names = article_cast(world, art)
    rng = rng_for(world.seed, "body", art.path, number)
    fill = names if number == 0 else {**slots(rng, art.cat), **{n: names[n] for n in NAMES}}
    sentences = [s.format(**fill) for s in SENTENCES[art.cat.kind]]
    for general in rng.sample(GENERIC, 8):
        sentences.insert(rng.randint(1, len(sentences)), general.format(**fill))
    paragraphs = []
    while sentences:
        size = rng.randint(2, 4)
        paragraphs.append("　　" + "".join(sentences[:size]))
        sentences = sentences[size:]
    return paragraphs


def comments(world, art):
    rng = rng_for(world.seed, "comments", art.path)
    fill = article_cast(world, art)
    lines = []
    for i, text in enumerate(rng.sample(COMMENTS, rng.randint(3, 6))):
        minute = (art.hour * 60 + art.minute + 7 * (i + 1)) % (24 * 60)
        lines.append(f"<li>{rng.choice(CITIES)}网友 {minute // 60:02}:{minute % 60:02}：{text.format(**fill)}</li>")
    return "\n".join(lines)


def article_page(world, art):
    """The page text of an article, padded with further passes while below --article-kb."""
    paragraphs = article_pass(world, art, 0)
    page = render_article(world, art, paragraphs)
    while len(page.encode(art.site.article_encoding)) < world.article_kb * 1024:
        paragraphs += article_pass(world, art, len(paragraphs))
        page = render_article(world, art, paragraphs)
    return page


def render_article(world, art, paragraph_list):
    site, cat = art.site, art.cat
    paragraphs = "\n".join(f"<p>{p}</p>" for p in paragraph_list)
    title = art.title.replace('"', "“", 1).replace('"', "”", 1)
    meta = {"yunduan": '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">',
            "huaxia": '<meta http-equiv="Content-Type" content="text/html; charset=gb2312">',
            "nanfang": '<meta charset="gbk">'}[site.key]
    body_tag = {"yunduan": '<body class="article" onload="initPage()" bgcolor="#ffffff">',
                "huaxia": "<BODY bgColor=#ffffff leftMargin=0 topMargin=0>",
                "nanfang": "<body>"}[site.key]
    def items(arts):
        return "\n".join(f'<li><a href="{a.path}">{a.title.replace(chr(34), "")}</a></li>' for a in arts)
    related = items([a for a in visible(world.seed, site, cat, art.day) if a.k != art.k][:4])
    hot = items([a for c in site.categories for a in visible(world.seed, site, c, art.day)[:2]])
    reporter = article_cast(world, art)["reporter"]
    sections = " | ".join(f'<a href="/site/{site.key}/{c.slug}/{c.page}">{c.name}</a>'
                          for c in site.categories)
    return f"""<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">
<html>
<head>
{meta}
<title>{title}_{cat.name}_{site.name}</title>
<link rel="stylesheet" type="text/css" href="/site/{site.key}/css/article.css">
<style type="text/css">
body {{ margin: 0; font-family: "宋体", serif; font-size: 14px; }}
h1 {{ font-size: 22px; text-align: center; }}
#content p {{ line-height: 26px; margin: 10px 40px; }}
.info {{ color: #666666; text-align: center; }}
</style>
<script type="text/javascript">
var newsId = "{art.number}";
function initPage() {{ var c = document.getElementById("content"); if (c) c.style.display = "block"; }}
function closeWin() {{ if (!window.closed) {{ window.close(); }} }}
function fontSize(n) {{ document.getElementById("content").style.fontSize = n + "px"; }}
</script>
</head>
{body_tag}
<div class="logo"><img src="{posixpath.relpath(f"/site/{site.key}/img/logo.png", posixpath.dirname(art.path))}" alt="{site.name}"></div>
<div id="nav"><a href="/site/{site.key}/index.html">{site.name}首页</a> | {sections}</div>
<div id="top">您现在的位置：<a href="/site/{site.key}/index.html">{site.name}</a> &gt;
<a href="/site/{site.key}/{cat.slug}/{cat.page}">{cat.name}</a> &gt; 正文</div>
<h1>{title}</h1>
<div class="photo"><img src="p{art.number}.png" alt=""></div>
<div class="info">{art.day.year}年{art.day.month:02}月{art.day.day:02}日 {art.hour:02}:{art.minute:02}
 {site.name} 记者 {reporter} 【字号 <a href="javascript:fontSize(16)">大</a>
 <a href="javascript:fontSize(14)">中</a> <a href="javascript:fontSize(12)">小</a>】</div>
<div id="content">
{paragraphs}
</div>
<div class="related"><b>相关新闻</b><ul>
{related}
</ul></div>
<div class="hot"><b>今日热点</b><ul>
{hot}
</ul></div>
<div class="comments"><b>网友评论</b>（仅代表网友个人观点）<ul>
{comments(world, art)}
</ul></div>
<div class="tools"><a href="javascript:window.print()">打印本页</a>
<a href="javascript:window.close()">关闭窗口</a></div>
<div class="footer"><a href="/site/{site.key}/about.html">关于我们</a> | <a href="/site/{site.key}/ad.html">广告服务</a>
<br>Copyright &copy; {art.day.year} {site.name} 版权所有 未经授权禁止转载</div>
<script type="text/javascript">
// Window.Close stays for old browsers that look for it
document.write('<img src="/site/{site.key}/img/count.gif?id={art.number}" width="1" height="1">');
</script>
</body>
</html>
"""


# ---------------------------------------------------------------------------------------------
# Definition texts, adverts and the other small pages.

DATE_FORMATS = ("yyyymmdd", "yyyy-mm\\/dd", "yy_m_d")
STOPPED_VERSIONS = ("1.00", "1.03")
POINTER_VERSION, NAV_VERSION, AD_VERSION = 4, 3, 2


def pointer_text(world):
    stops = "".join(f"<S>{v}</S>\n" for v in STOPPED_VERSIONS)
    return (f"<VerNum>{POINTER_VERSION}</VerNum>\n<VerSelfUrl>{world.base}</VerSelfUrl>\n"
            f"<VerUrl>{world.base}def/catalogue.txt</VerUrl>\n{stops}")


def catalogue_text(world):
    return (f"<VerNum>{POINTER_VERSION}</VerNum>\n<NavNum>{NAV_VERSION}</NavNum>\n"
            f"<NavUrl>{world.base}def/navigation.txt</NavUrl>\n<AdNum>{AD_VERSION}</AdNum>\n"
            f"<AdUrl>{world.base}def/adverts.txt</AdUrl>\n")


def key_url(world, site, cat):
    return f"{world.base}site/{site.key}/{cat.slug}/{cat.page}"


def navigation_text(world):
    lines = [f"<NavVerNum>{NAV_VERSION}</NavVerNum>"]
    lines += [f"<DateFormat>{f}</DateFormat>" for f in DATE_FORMATS]
    lines += ["<WS><WN>按日期查看</WN></WS>", "<WS><WN>我的最爱</WN></WS>"]
    for site in SITES:
        lines.append(f"<WS><WN>{site.name}</WN>")
        lines += [f"  <D><M>{c.name}</M><U>{key_url(world, site, c)}</U></D>" for c in site.categories]
        lines.append("</WS>")
    lines.append("<WS><WN>回收站</WN></WS>")
    return "\n".join(lines) + "\n"


def banner(text, colour):
    return (f'<html><body style="margin:0;background:{colour};color:#ffffff;font-size:14px">'
            f"<b>VelmoraDown 体育新闻</b> {text}</body></html>")


ADVERTS = {
    "main1": "每天自动收集最新体育新闻", "main2": "云端体育：欧冠、NBA、网球，一网打尽",
    "main3": "华夏球讯：中超国足全程报道", "progress1": "正在为您下载最新体育新闻",
    "progress2": "南方体坛：CBA、排球、乒羽天天看",
}


def adverts_text(world):
    main = "".join(f"<AdU1>{world.base}ad/main{i}.htm</AdU1>\n" for i in (1, 2, 3))
    progress = "".join(f"<AdU2>{world.base}ad/progress{i}.htm</AdU2>\n" for i in (1, 2))
    return (f"<AdVerNum>{AD_VERSION}</AdVerNum>\n{main}<TMInterval1>30000</TMInterval1>\n"
            f"<Height1>900</Height1>\n<AdOffline1>{banner('离线浏览，随时阅读', '#003366')}</AdOffline1>\n"
            f"{progress}<TMInterval2>20000</TMInterval2>\n<Height2>750</Height2>\n"
            f"<AdOffline2>{banner('下载进行中', '#336600')}</AdOffline2>\n"
            f"<AdTextStatic>本地演示新闻世界：云端体育 华夏球讯 南方体坛</AdTextStatic>\n"
            f"<MyNewsURL>{world.base}welcome.htm</MyNewsURL>\n")


def welcome_page(world):
    items = []
    for site in SITES:
        cats = " ".join(f'<a href="{key_url(world, site, c)}">{c.name}</a>' for c in site.categories)
        items.append(f'<li><a href="/site/{site.key}/index.html">{site.name}</a>：{cats}</li>')
    return ('<html><head><meta charset="utf-8"><title>VelmoraDown 演示新闻世界</title></head>\n'
            "<body><h1>欢迎使用 VelmoraDown</h1><p>本地演示新闻世界收录以下体育网站：</p>\n<ul>\n"
            + "\n".join(items) + "\n</ul></body></html>\n")


def site_index(world, site):
    items = "\n".join(f'<li><a href="{c.slug}/{c.page}">{c.name}</a></li>' for c in site.categories)
    return (f'<html><head><meta http-equiv="Content-Type" content="text/html; charset={site.encoding}">'
            f"<title>{site.name}</title></head>\n<body><h1>{site.name}</h1>\n<ul>\n"
            f"{items}\n</ul></body></html>\n")


def fails(world, art):
    return world.fail_rate > 0 and rng_for(world.seed, "fail", art.path).random() < world.fail_rate


def manifest(world, today):
    """What a harvest of every category takes from today's list pages, in navigation order."""
    seen = set()
    categories = []
    for site in SITES:
        for cat in site.categories:
            articles = []
            for url, text, art in list_page(world, site, cat, today).taken:
                if url in seen:
                    continue
                seen.add(url)
                articles.append({"url": url, "title": text, "date": art.day.isoformat(),
                                 "fails": fails(world, art)})
            categories.append({"site": site.name, "category": cat.name,
                               "keyURL": key_url(world, site, cat), "articles": articles})
    return {"today": today.isoformat(), "seed": world.seed, "failRate": world.fail_rate,
            "dateFormats": list(DATE_FORMATS), "categories": categories}


def png(width, height, pixel):
    """A truecolour PNG whose pixel(x, y) gives (r, g, b)."""
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


SITE_COLOURS = {"yunduan": (0, 102, 204), "huaxia": (204, 0, 0), "nanfang": (0, 140, 70)}


@functools.lru_cache(maxsize=None)
def logo_png(site_key):
    r, g, b = SITE_COLOURS[site_key]
    return png(160, 40, lambda x, y: (r, g, b) if (x // 8 + y // 8) % 3 else (255, 255, 255))


@functools.lru_cache(maxsize=None)
def background_png(site_key):
    r, g, b = SITE_COLOURS[site_key]
    return png(8, 64, lambda x, y: (255 - (255 - r) * (64 - y) // 256, 255 - (255 - g) * (64 - y) // 256,
                                    255 - (255 - b) * (64 - y) // 256))


@functools.lru_cache(maxsize=1024)
def photo_png(seed, path):
    """The photo of an article: 240x150, blocks of colour chosen by seed and address."""
    rng = rng_for(seed, "photo", path)
    blocks = [[(rng.randrange(256), rng.randrange(256), rng.randrange(256)) for _ in range(24)] for _ in range(15)]
    return png(240, 150, lambda x, y: blocks[y // 10][x // 10])


def style_sheet(site_key):
    r, g, b = SITE_COLOURS[site_key]
    return (f"body {{ background: #ffffff url(../img/bg.png) repeat-x; }}\n"
            f"h1 {{ color: rgb({r},{g},{b}); }}\n"
            f".logo {{ padding: 6px 40px; }}\n"
            f".photo {{ text-align: center; }}\n"
            f".photo img {{ border: 1px solid rgb({r},{g},{b}); }}\n")


def picture(seed, path):
    """(content type, bytes) of the pictures and style sheet the articles name, or None."""
    named = re.fullmatch(r"/site/(\w+)/(img/logo\.png|img/bg\.png|css/article\.css)", path)
    if named and named.group(1) in SITE_COLOURS:
        site_key, what = named.groups()
        if what == "css/article.css":
            return "text/css", style_sheet(site_key).encode("utf-8")
        return "image/png", (logo_png if what == "img/logo.png" else background_png)(site_key)
    if re.fullmatch(r"/site/\w+/.+/p\d+\.png", path):
        return "image/png", photo_png(seed, path)
    return None


# A 1x1 transparent GIF for every other picture the pages show.
GIF = bytes.fromhex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b")

DAY_TEXT = {"yunduan": r"(\d{4})(\d{2})(\d{2})", "huaxia": r"(\d{4})-(\d{2})/(\d{2})",
            "nanfang": r"(\d{2})_(\d{1,2})_(\d{1,2})"}


def normalize(path):
    """The request path without dot segments, keeping a trailing slash."""
    clean = "/" + posixpath.normpath(path).lstrip("/")
    return clean + "/" if path.endswith("/") and clean != "/" else clean


class World:
    def __init__(self, args):
        self.seed = args.seed
        self.date = args.date
        self.fail_rate = args.fail_rate
        self.article_kb = args.article_kb
        self.latency_ms = args.latency_ms
        self.base = ""

    def today(self):
        return self.date or datetime.date.today()

    def respond(self, raw_path):
        """(status, content type, body bytes) for a request path."""
        # Split by hand: urlsplit would read a path beginning "//" as a host.
        path = normalize(urllib.parse.unquote(raw_path.split("?", 1)[0]))
        today = self.today()
        plain = "text/plain; charset=utf-8"
        html = "text/html; charset=utf-8"
        fixed = {"/": (plain, pointer_text), "/def/catalogue.txt": (plain, catalogue_text),
                 "/def/navigation.txt": (plain, navigation_text),
                 "/def/adverts.txt": (plain, adverts_text), "/welcome.htm": (html, welcome_page)}
        if path in fixed:
            ctype, make = fixed[path]
            return 200, ctype, make(self).encode("utf-8")
        if path == "/probe.htm":
            return 200, html, b"<html><body>online</body></html>\n"
        if path == "/manifest.json":
            body = json.dumps(manifest(self, today), ensure_ascii=False, indent=1)
            return 200, "application/json; charset=utf-8", body.encode("utf-8")
        advert = re.fullmatch(r"/ad/(main[123]|progress[12])\.htm", path)
        if advert:
            return 200, html, banner(ADVERTS[advert.group(1)], "#990000").encode("utf-8")
        named = picture(self.seed, path)
        if named:
            return 200, named[0], named[1]
        if path.startswith("/site/") and path.endswith((".gif", ".jpg", ".png")):
            return 200, "image/gif", GIF
        return self.site_page(path, today)

    def site_page(self, path, today):
        for site in SITES:
            prefix = f"/site/{site.key}/"
            if not path.startswith(prefix):
                continue
            header = {"utf-8": "text/html; charset=utf-8", "gbk": "text/html; charset=GBK",
                      "gb2312": "text/html; charset=GB2312"}[site.encoding]
            if not site.header_charset:
                header = "text/html"
            if path == prefix + "index.html":
                return 200, header, site_index(self, site).encode(site.encoding)
            for cat in site.categories:
                if path == prefix + cat.slug + "/" + cat.page.split("?")[0]:
                    return 200, header, list_page(self, site, cat, today).text().encode(site.encoding)
            art = self.find_article(site, path[len(prefix):], today)
            if art is None:
                break
            if fails(self, art):
                return 500, "text/html", b"<html><body>500 Internal Server Error</body></html>\n"
            ctype = "text/html; charset=GBK" if site.key == "huaxia" else "text/html"
            return 200, ctype, article_page(self, art).encode(site.article_encoding)
        return 404, "text/html", b"<html><body>404 Not Found</body></html>\n"

    def find_article(self, site, rest, today):
        """The article of a site at a path below the site folder, or None."""
        match = re.fullmatch(r"(\w+)/" + DAY_TEXT[site.key] + r"/([^/]+)", rest)
        cat = next((c for c in site.categories if match and c.slug == match.group(1)), None)
        if cat is None:
            return None
        year, month, day = (int(g) for g in match.group(2, 3, 4))
        try:
            date = datetime.date(year + 2000 if year < 100 else year, month, day)
        except ValueError:
            return None
        if date > today or site.day_text(date) not in rest:
            return None
        return next((a for a in day_articles(self.seed, site, cat, date) if a.file == match.group(5)), None)


# ---------------------------------------------------------------------------------------------
# The server.


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "NewsWorld/1.0"
    # Headers and body leave in two writes; without this a kept-alive connection waits for the
    # client's delayed acknowledgement (about 40 ms) on every answer.
    disable_nagle_algorithm = True

    def version_string(self):
        return self.server_version

    def do_GET(self):
        world = self.server.world
        if world.latency_ms:
            time.sleep(world.latency_ms / 1000)
        status, ctype, body = world.respond(self.path)
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        pass


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], ConnectionError):   # a client that hung up is no error
            super().handle_error(request, client_address)


def parse_args(argv):
    parser = argparse.ArgumentParser(description="The demo news world of VelmoraDown.")
    parser.add_argument("--port", type=int, default=8642, help="0 picks a free port")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--latency-ms", type=int, default=0, help="delay of every answer")
    parser.add_argument("--fail-rate", type=float, default=0.0,
                        help="fraction of article pages that answer 500")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--date", type=datetime.date.fromisoformat, default=None,
                        help="today of the sites (default: the local date of each request)")
    parser.add_argument("--article-kb", type=int, default=0, help="minimum size of article pages")
    args = parser.parse_args(argv)
    if not 0 <= args.fail_rate <= 1:
        parser.error("--fail-rate takes a fraction from 0 to 1")
    return args


def main(argv):
    args = parse_args(argv)
    world = World(args)
    server = Server((args.host, args.port), Handler)
    server.world = world
    world.base = f"http://{args.host}:{server.server_address[1]}/"

    def stop(signum, frame):
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)   # also when started in the background, where SIGINT is ignored
    print(f"listening on {world.base}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
