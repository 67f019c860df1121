#include "main/HelpPage.h"

QString helpPageHtml()
{
    return QStringLiteral(R"(<!DOCTYPE html>
<html lang="zh-CN">
<head><meta charset="utf-8"><title>VelmoraDown 帮助</title></head>
<body>
<h1>VelmoraDown 体育新闻下载</h1>
<p>VelmoraDown 从您选定的体育网站栏目下载最近几天的新闻，保存在本地数据库 sports.inf 中，供您离线阅读、查找、收藏、删除和恢复。</p>
<h2>下载新闻</h2>
<p>在左边的目录树中勾选网站或栏目（勾选网站即勾选其全部栏目），然后选择菜单“开始下载”。下载进度窗口显示每个网页的状态；“停止”结束当前的下载，已下载的新闻照常保存。</p>
<h2>阅读新闻</h2>
<p>点击目录树中的节点列出相应的新闻：“按日期查看”按日期列出，“我的最爱”列出收藏的新闻，“回收站”列出已删除的新闻，网站下的栏目列出该栏目的新闻。节点后括号中的数字是未读新闻的数量。选中一条新闻即在下方显示，并标记为已读。</p>
<h2>管理新闻</h2>
<p>在新闻列表上按右键打开“新闻管理”菜单：删除（Ctrl+D）把新闻放入回收站，10天后由系统彻底删除；在回收站中可以撤销删除；“移动到我的最爱”把新闻放入收藏夹；“主题查找”在当前列表的标题中查找关键字；点击列标题可以排序。</p>
<h2>设置</h2>
<p>“设置”菜单可以修改同时下载的线程数、只抓最近几天的新闻、出错重试次数、网络超时时间，以及删除时是否要求确认。</p>
<h2>命令行</h2>
<p>不打开窗口时，可以用命令行完成同样的工作，例如 <code>velmoradown tree</code>、<code>velmoradown harvest</code>。运行 <code>velmoradown --help</code> 查看全部命令。</p>
</body>
</html>
)");
}
