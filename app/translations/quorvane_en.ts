<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Window</name>
    <message>
        <source>Quorvane</source>
        <translation>Quorvane</translation>
    </message>
    <message>
        <source>素材区</source>
        <translation>Tileset</translation>
    </message>
    <message>
        <source>地图操作</source>
        <translation>Map operations</translation>
    </message>
    <message>
        <source>上面打开相应图片</source>
        <translation>Top: open file</translation>
    </message>
    <message>
        <source>下面设置图片地址</source>
        <translation>Below: set file</translation>
    </message>
    <message>
        <source>画</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>取</source>
        <translation>Take</translation>
    </message>
    <message>
        <source>其他单位</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save to</translation>
    </message>
    <message>
        <source>多使用保存，防丢失</source>
        <translation>Save often to be safe</translation>
    </message>
    <message>
        <source>设置分辨率</source>
        <translation>Set size</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>当前素材单位：</source>
        <translation>Current unit:</translation>
    </message>
    <message>
        <source>素材画板</source>
        <translation>Tileset canvas</translation>
    </message>
    <message>
        <source>地图画板</source>
        <translation>Map canvas</translation>
    </message>
    <message>
        <source>画笔画板</source>
        <translation>Brush canvas</translation>
    </message>
    <message>
        <source>调色画板</source>
        <translation>Palette canvas</translation>
    </message>
    <message>
        <source>载入素材槽A的图片</source>
        <translation>Load the picture of slot A</translation>
    </message>
    <message>
        <source>载入素材槽B的图片</source>
        <translation>Load the picture of slot B</translation>
    </message>
    <message>
        <source>载入素材槽C的图片</source>
        <translation>Load the picture of slot C</translation>
    </message>
    <message>
        <source>载入素材槽D的图片</source>
        <translation>Load the picture of slot D</translation>
    </message>
    <message>
        <source>选择素材槽A的图片…</source>
        <translation>Choose the picture of slot A…</translation>
    </message>
    <message>
        <source>选择素材槽B的图片…</source>
        <translation>Choose the picture of slot B…</translation>
    </message>
    <message>
        <source>选择素材槽C的图片…</source>
        <translation>Choose the picture of slot C…</translation>
    </message>
    <message>
        <source>选择素材槽D的图片…</source>
        <translation>Choose the picture of slot D…</translation>
    </message>
    <message>
        <source>在调色画板上画</source>
        <translation>Draw on the palette canvas</translation>
    </message>
    <message>
        <source>从调色画板取画笔</source>
        <translation>Take a brush from the palette canvas</translation>
    </message>
    <message>
        <source>素材单位宽度</source>
        <translation>Tile unit width</translation>
    </message>
    <message>
        <source>素材单位高度</source>
        <translation>Tile unit height</translation>
    </message>
    <message>
        <source>地图宽度</source>
        <translation>Map width</translation>
    </message>
    <message>
        <source>地图高度</source>
        <translation>Map height</translation>
    </message>
    <message>
        <source>素材单位的宽乘高</source>
        <translation>Tile unit width by height</translation>
    </message>
    <message>
        <source>地图的宽乘高</source>
        <translation>Map width by height</translation>
    </message>
    <message>
        <source>图片（*.bmp）</source>
        <translation>Pictures (*.bmp)</translation>
    </message>
    <message>
        <source>拖动左键选取素材作为画笔。图片大于画板时可滚动，每次一个素材单位：鼠标滚轮上下滚动，Shift+滚轮或横向滚轮左右滚动，按住中键拖动也可移动。</source>
        <translation>Drag with the left button over cells to take a brush. A picture larger than the canvas scrolls a cell at a time: the mouse wheel up and down, Shift+wheel or a sideways wheel left and right, or drag with the middle button.</translation>
    </message>
</context>
</TS>
