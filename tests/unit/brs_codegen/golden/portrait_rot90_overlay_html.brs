Sub Main()
    msgPort = CreateObject("roMessagePort")

    ' Resolution / refresh rate
    vm = CreateObject("roVideoMode")
    modeOk = vm.SetMode("1920x1080x60p")
    If modeOk <> true then
        Print "SetMode(1920x1080x60p) failed - falling back to auto"
        vm.SetMode("auto")
    End If

    cecInterface = CreateObject("roCecInterface")
    If Type(cecInterface) = "Invalid" Then Print "roCecInterface create failed - CEC display power unavailable, SetPowerSaveMode fallback still applies"
    vm.SetPowerSaveMode("hdmi 1", false)
    Sleep(1000)
    If Type(cecInterface) <> "Invalid" Then
        cecMsg = CreateObject("roByteArray")
        cecMsg.Push(&h40)
        cecMsg.Push(&h0D)
        cecInterface.SendRawMessage(cecMsg)
    End If

    vm.SetGraphicsZorder("front")

    ' Background (image)
    bgImgRect = CreateObject("roRectangle", 0, 0, 1920, 1080)
    bgImg = CreateObject("roImageWidget", bgImgRect)
    If Type(bgImg) <> "Invalid" then
        bgImg.Hide()
        bgImg.SetTransform("rot90")
        bgImg.DisplayFile({ filename: "sd:/bg.png", mode: 1 })
    End If

    ' Background (HTML)
    bgHtmlRect = CreateObject("roRectangle", 0, 0, 1920, 1080)
    bgHtmlConfig = {
        url: ""
        transform: "rot90"
        javascript_enabled: true
        security_params: { websecurity: false }
    }
    bgHtml = CreateObject("roHtmlWidget", bgHtmlRect, bgHtmlConfig)
    If Type(bgHtml) <> "Invalid" then
        bgHtml.SetPort(msgPort)
        bgHtml.SetRectangle(bgHtmlRect)
        bgHtml.Hide()
    End If

    ' Video window 1
    video1Rect = CreateObject("roRectangle", 0, 0, 608, 1080)
    video1 = CreateObject("roVideoPlayer")
    If Type(video1) <> "Invalid" then
        video1.SetPort(msgPort)
        video1.SetRectangle(video1Rect)
        video1Stream = CreateObject("roRtspStream", "rtsp://cam.local/live")
        If Type(video1Stream) <> "Invalid" then
            video1.PlayFile({ rtsp: video1Stream, transform: "rot90", loopmode: "noloop" })
            video1.SetVolume(100)
        End If
    End If
    video1CurX = 0
    video1CurY = 0
    video1CurW = 1080
    video1CurH = 608
    video1CurrentVolume = 100
    video1CurrentUrl = "rtsp://cam.local/live"

    ' Widget html1
    html1Rect = CreateObject("roRectangle", 203, 674, 407, 305)
    html1Config = {
        url: "https://portrait.example/"
        transform: "rot90"
        javascript_enabled: true
        security_params: { websecurity: false }
    }
    html1 = CreateObject("roHtmlWidget", html1Rect, html1Config)
    If Type(html1) <> "Invalid" then
        html1.SetPort(msgPort)
        html1.SetRectangle(html1Rect)
        html1.Show()
    End If
    html1CurX = 101
    html1CurY = 203
    html1CurW = 305
    html1CurH = 407

    ' Widget rss1
    rss1Rect = CreateObject("roRectangle", 1400, 0, 500, 1080)
    rss1Config = {
        url: "about:blank"
        transform: "rot90"
        javascript_enabled: true
        security_params: { websecurity: false }
        javascript_injection: { document_creation: [{ source: "(function(){var FEED='https://feeds.example/rss';var ROTATE_MS=8000;var REFRESH_MS=600000;var MODE='background';var currentIndex=0;var items=[];var loading=false;var CSS='#rss-root{position:absolute;inset:0;box-sizing:border-box;overflow:hidden;margin:0;font-family:Arial,Helvetica,sans-serif;color:#fff}'+'#rss-img{object-fit:cover;background:#222;display:none}'+'#rss-source{display:flex;align-items:center;gap:1vh}'+'#rss-source-logo{width:3.2vh;height:3.2vh;border-radius:50%;object-fit:cover;display:none}'+'#rss-source-name{font-size:2vh;font-weight:600;opacity:.85}'+'#rss-title{font-size:3.96vh;font-weight:700;line-height:1.2;overflow:hidden;display:-webkit-box;-webkit-line-clamp:3;line-clamp:3;-webkit-box-orient:vertical}'+'#rss-lead{font-size:3.96vh;font-weight:400;line-height:1.35;margin-top:1.4vh;opacity:.9;overflow:hidden;display:-webkit-box;-webkit-line-clamp:4;line-clamp:4;-webkit-box-orient:vertical}'+'.rss-none{display:flex;flex-direction:column;justify-content:flex-end;padding:4vh 4vw;background:rgba(0,0,0,.72)}'+'.rss-none #rss-source{margin-top:2vh}'+'.rss-top{display:flex;flex-direction:column;padding:4vh 4vw;background:rgba(0,0,0,.72)}'+'.rss-top #rss-img{width:100%;height:46%;border-radius:1vh}'+'.rss-top #rss-text{display:flex;flex-direction:column;flex:1;min-height:0;margin-top:2vh}'+'.rss-top #rss-source{margin-top:auto;padding-top:2vh}'+'.rss-left,.rss-right{display:flex;padding:4vh 4vw;background:rgba(0,0,0,.72);gap:4vw}'+'.rss-left{flex-direction:row}'+'.rss-right{flex-direction:row-reverse}'+'.rss-left #rss-img,.rss-right #rss-img{width:42%;height:100%;border-radius:1vh;flex-shrink:0}'+'.rss-left #rss-text,.rss-right #rss-text{display:flex;flex-direction:column;flex:1;min-width:0;justify-content:flex-end}'+'.rss-left #rss-source,.rss-right #rss-source{margin-top:2vh}'+'.rss-background{background:#000}'+'.rss-background #rss-img{position:absolute;inset:0;width:100%;height:100%}'+'.rss-background #rss-text{position:absolute;left:0;right:0;bottom:0;display:flex;flex-direction:column;box-sizing:border-box;padding:4vh 4vw;background:linear-gradient(to top,rgba(0,0,0,1),rgba(0,0,0,.53) 65%,transparent);backdrop-filter:blur(1.2vh);-webkit-backdrop-filter:blur(1.2vh)}'+'.rss-background #rss-source{margin-top:2vh}'+'#rss-status{position:absolute;inset:0;display:none;align-items:center;justify-content:center;font-size:3vh;font-weight:700;text-align:center;padding:4vw;color:#fff;font-family:Arial,Helvetica,sans-serif}';var root,img,title,lead,logo,sourceName,statusBlock;function element(tag,id,parent){var e=document.createElement(tag);e.id=id;if(parent){parent.appendChild(e);}return e;}function hideCard(){root.style.display='none';statusBlock.style.display='none';}function setStatus(text){if(text){root.style.display='none';statusBlock.textContent=text;statusBlock.style.display='flex';}else{statusBlock.textContent='';statusBlock.style.display='none';root.style.display='flex';}}function clean(s){return String(s||'').replace(/\s+/g,' ').trim();}function first(node,name){var list=node.getElementsByTagName(name);return list.length?list[0]:null;}function textOf(node,name){var e=first(node,name);return e?clean(e.textContent):'';}function attribute(e,name){return e?(e.getAttribute(name)||''):'';}function parseItem(item){var desc=textOf(item,'description')||textOf(item,'summary')||textOf(item,'content:encoded')||textOf(item,'content');var html=new DOMParser().parseFromString(desc,'text/html');var image='';var enc=item.getElementsByTagName('enclosure');for(var i=0;i<enc.length;i++){if(attribute(enc[i],'type').indexOf('image')===0){image=attribute(enc[i],'url');break;}}if(!image){image=attribute(first(item,'media:content'),'url')||attribute(first(item,'media:thumbnail'),'url');}if(!image){image=attribute(first(html,'img'),'src');}return {title:textOf(item,'title'),lead:clean(html.body?html.body.textContent:''),image:image};}function parseFeed(doc){var channel=first(doc,'channel')||doc.documentElement;var logoUrl=textOf(channel,'icon')||textOf(channel,'logo');var image=first(channel,'image');if(!logoUrl&&image){logoUrl=textOf(image,'url');}var list=doc.getElementsByTagName('item');if(!list.length){list=doc.getElementsByTagName('entry');}var out=[];for(var i=0;i<list.length&&i<12;i++){out.push(parseItem(list[i]));}return {name:textOf(channel,'title'),logo:logoUrl,items:out};}function render(){if(!items.length){return;}var item=items[currentIndex%items.length];title.textContent=item.title;lead.textContent=item.lead;if(MODE!=='none'&&item.image){img.src=item.image;img.style.display='block';}else{img.style.display='none';}}function load(){if(loading){return;}loading=true;fetch(FEED,{cache:'no-store'}).then(function(res){if(!res.ok){throw new Error('HTTP '+res.status);}return res.text();}).then(function(body){var doc=new DOMParser().parseFromString(body,'text/xml');if(doc.getElementsByTagName('parsererror').length){throw new Error('parse');}var feed=parseFeed(doc);items=feed.items;sourceName.textContent=feed.name;if(feed.logo){logo.src=feed.logo;logo.style.display='block';}else{logo.style.display='none';}if(!items.length){setStatus('No items in feed');return;}currentIndex=0;setStatus('');render();}).catch(function(){hideCard();}).then(function(){loading=false;});}function advance(){if(!items.length){return;}currentIndex=(currentIndex+1)%items.length;render();if(currentIndex===items.length-1){load();}}function onMessage(e){var d=e.data;if(!d||d.source!=='brightsign-kiosk'||d.type!=='variables'||!d.data||typeof d.data.feedUrl!=='string'){return;}FEED=d.data.feedUrl;if(!FEED){hideCard();return;}load();}function init(){var style=document.createElement('style');style.textContent=CSS;(document.head||document.documentElement).appendChild(style);root=element('div','rss-root',null);root.className='rss-'+MODE;img=element('img','rss-img',root);var text=element('div','rss-text',root);text.style.cssText='margin-bottom:0px';title=element('div','rss-title',text);lead=element('div','rss-lead',text);var source=element('div','rss-source',text);logo=element('img','rss-source-logo',source);sourceName=element('span','rss-source-name',source);document.body.appendChild(root);statusBlock=element('div','rss-status',null);document.body.appendChild(statusBlock);setStatus('Loading...');load();setInterval(advance,ROTATE_MS);setInterval(load,REFRESH_MS);window.addEventListener('message',onMessage);}if(document.body){init();}else{document.addEventListener('DOMContentLoaded',init);}})();" }] }
    }
    rss1 = CreateObject("roHtmlWidget", rss1Rect, rss1Config)
    If Type(rss1) <> "Invalid" then
        rss1.SetPort(msgPort)
        rss1.SetRectangle(rss1Rect)
        rss1.Show()
    End If
    rss1CurX = 0
    rss1CurY = 1400
    rss1CurW = 1080
    rss1CurH = 500

    ' Overlay (HTML, always on top)
    overlayHtmlRect = CreateObject("roRectangle", 20, 770, 100, 300)
    overlayHtmlConfig = {
        url: "https://ticker.example/overlay"
        transform: "rot90"
        javascript_enabled: true
        security_params: { websecurity: false }
    }
    overlayHtml = CreateObject("roHtmlWidget", overlayHtmlRect, overlayHtmlConfig)
    If Type(overlayHtml) <> "Invalid" then
        overlayHtml.SetPort(msgPort)
        overlayHtml.SetRectangle(overlayHtmlRect)
        overlayHtml.Show()
    End If

    ' Live variables (UDP)
    varsSocket = CreateObject("roDatagramSocket")
    If Type(varsSocket) <> "Invalid" then
        varsSocket.SetPort(msgPort)
        varsSocketOk = varsSocket.BindToLocalPort(8008)
        If varsSocketOk <> true then
            Print "roDatagramSocket BindToLocalPort(8008) failed"
        End If
    End If

    ' Live URL swap + discovery (HTTP REST API)
    apiServer = CreateObject("roHttpServer", { port: 9090 })
    If Type(apiServer) <> "Invalid" then
        apiServer.SetPort(msgPort)
        apiServerOk = apiServer.AddGetFromEvent({ url_path: "/api" })
        If apiServerOk <> true then
            Print "roHttpServer AddGetFromEvent(/api) failed on port 9090"
        End If
    End If

    While true
        msg = Wait(0, msgPort)
        If Type(msg) = "roHtmlWidgetEvent" then
            eventData = msg.GetData()
            If Type(eventData) = "roAssociativeArray" and Type(eventData.reason) = "roString" then
                If eventData.reason = "load-error" then
                    Print "html load-error: "; eventData.message
                End If
            End If
        Else If Type(msg) = "roVideoEvent" then
            If msg.GetInt() = 8 then
                videoEndedSourceId = msg.GetSourceIdentity()
                If Type(video1) <> "Invalid" then
                    If videoEndedSourceId = video1.GetIdentity() then
                        video1.Stop()
                        video1RestartStream = CreateObject("roRtspStream", video1CurrentUrl)
                        If Type(video1RestartStream) <> "Invalid" then
                            video1.PlayFile({ rtsp: video1RestartStream, transform: "rot90", loopmode: "noloop" })
                            video1.SetVolume(video1CurrentVolume)
                            video1.Show()
                        End If
                    End If
                End If
            End If
        Else If Type(msg) = "roDatagramEvent" then
            varsData = ParseJson(msg.GetString())
            If Type(varsData) = "roAssociativeArray" then
                varsPayload = "window.postMessage({source:'brightsign-kiosk',type:'variables',data:" + FormatJson(varsData) + "}, '*')"
                If Type(html1) <> "Invalid" then html1.InjectJavaScript(varsPayload)
                If Type(rss1) <> "Invalid" then rss1.InjectJavaScript(varsPayload)
            End If
        Else If Type(msg) = "roHttpEvent" then
            apiParams = msg.GetRequestParams()
            apiApplied = []
            apiIgnored = []
            If Type(apiParams) = "roAssociativeArray" then
                If Type(apiParams["html1"]) = "roString" and Type(html1) <> "Invalid" then
                    If apiParams["html1"] = "" then
                        html1.Hide()
                    Else
                        html1.SetUrl(apiParams["html1"])
                        html1.Show()
                    End If
                    apiApplied.Push("html1")
                Else If apiParams.DoesExist("html1") then
                    apiIgnored.Push("html1")
                End If
                If Type(apiParams["rss1"]) = "roString" and Type(rss1) <> "Invalid" then
                    If apiParams["rss1"] = "" then
                        rss1.Hide()
                    Else
                        rss1.InjectJavaScript("window.postMessage({source:'brightsign-kiosk',type:'variables',data:{feedUrl:" + FormatJson(apiParams["rss1"]) + "}}, '*')")
                        rss1.Show()
                    End If
                    apiApplied.Push("rss1")
                Else If apiParams.DoesExist("rss1") then
                    apiIgnored.Push("rss1")
                End If
                If Type(apiParams["video1"]) = "roString" and Type(video1) <> "Invalid" then
                    video1.Stop()
                    If apiParams["video1"] = "" then
                        video1.Hide()
                        apiApplied.Push("video1")
                    Else
                        video1NewStream = CreateObject("roRtspStream", apiParams["video1"])
                        If Type(video1NewStream) <> "Invalid" then
                            video1.PlayFile({ rtsp: video1NewStream, transform: "rot90", loopmode: "noloop" })
                            video1.SetVolume(video1CurrentVolume)
                            video1.Show()
                            video1CurrentUrl = apiParams["video1"]
                            apiApplied.Push("video1")
                        Else
                            apiIgnored.Push("video1")
                        End If
                    End If
                Else If apiParams.DoesExist("video1") then
                    apiIgnored.Push("video1")
                End If
                If Type(apiParams["background"]) = "roString" and Type(bgHtml) <> "Invalid" then
                    If apiParams["background"] = "" then
                        If Type(bgImg) <> "Invalid" then bgImg.Hide()
                        bgHtml.Hide()
                        apiApplied.Push("background")
                    Else If Left(apiParams["background"], 7) = "http://" or Left(apiParams["background"], 8) = "https://" then
                        bgHtml.SetUrl(apiParams["background"])
                        If Type(bgImg) <> "Invalid" then bgImg.Hide()
                        bgHtml.Show()
                        apiApplied.Push("background")
                    Else If Left(apiParams["background"], 7) = "file://" then
                        If Type(bgImg) <> "Invalid" then
                            bgHtml.Hide()
                            bgImg.Show()
                            apiApplied.Push("background")
                        Else
                            apiIgnored.Push("background")
                        End If
                    Else
                        bgHtml.SetUrl("data:text/html,<body style=background:" + apiParams["background"] + "></body>")
                        If Type(bgImg) <> "Invalid" then bgImg.Hide()
                        bgHtml.Show()
                        apiApplied.Push("background")
                    End If
                Else If apiParams.DoesExist("background") then
                    apiIgnored.Push("background")
                End If
                If Type(apiParams["overlay"]) = "roString" and Type(overlayHtml) <> "Invalid" then
                    If apiParams["overlay"] = "" then
                        overlayHtml.Hide()
                        apiApplied.Push("overlay")
                    Else If Left(apiParams["overlay"], 7) = "http://" or Left(apiParams["overlay"], 8) = "https://" then
                        overlayHtml.SetUrl(apiParams["overlay"])
                        overlayHtml.Show()
                        apiApplied.Push("overlay")
                    Else If Left(apiParams["overlay"], 7) = "file://" then
                        apiIgnored.Push("overlay")
                    Else
                        apiIgnored.Push("overlay")
                    End If
                Else If apiParams.DoesExist("overlay") then
                    apiIgnored.Push("overlay")
                End If
                If Type(apiParams["html1_show"]) = "roString" and Type(html1) <> "Invalid" then
                    If apiParams["html1_show"] = "true" then
                        html1.Show()
                        apiApplied.Push("html1_show")
                    Else If apiParams["html1_show"] = "false" then
                        html1.Hide()
                        apiApplied.Push("html1_show")
                    Else
                        apiIgnored.Push("html1_show")
                    End If
                Else If apiParams.DoesExist("html1_show") then
                    apiIgnored.Push("html1_show")
                End If
                html1LayoutChanged = false
                If Type(apiParams["html1_x"]) = "roString" and Type(html1) <> "Invalid" then
                    html1CurX = Int(Val(apiParams["html1_x"]))
                    html1LayoutChanged = true
                    apiApplied.Push("html1_x")
                Else If apiParams.DoesExist("html1_x") then
                    apiIgnored.Push("html1_x")
                End If
                If Type(apiParams["html1_y"]) = "roString" and Type(html1) <> "Invalid" then
                    html1CurY = Int(Val(apiParams["html1_y"]))
                    html1LayoutChanged = true
                    apiApplied.Push("html1_y")
                Else If apiParams.DoesExist("html1_y") then
                    apiIgnored.Push("html1_y")
                End If
                If Type(apiParams["html1_width"]) = "roString" and Type(html1) <> "Invalid" then
                    html1CurW = Int(Val(apiParams["html1_width"]))
                    html1LayoutChanged = true
                    apiApplied.Push("html1_width")
                Else If apiParams.DoesExist("html1_width") then
                    apiIgnored.Push("html1_width")
                End If
                If Type(apiParams["html1_height"]) = "roString" and Type(html1) <> "Invalid" then
                    html1CurH = Int(Val(apiParams["html1_height"]))
                    html1LayoutChanged = true
                    apiApplied.Push("html1_height")
                Else If apiParams.DoesExist("html1_height") then
                    apiIgnored.Push("html1_height")
                End If
                If html1LayoutChanged and Type(html1) <> "Invalid" and html1CurW > 0 and html1CurH > 0 then
                    html1NativeX = Fix(html1CurY / 1)
                    html1NativeY = Fix((1080 - html1CurX - html1CurW) / 1)
                    html1NativeW = Fix(html1CurH / 1)
                    html1NativeH = Fix(html1CurW / 1)
                    html1.SetRectangle(CreateObject("roRectangle", html1NativeX, html1NativeY, html1NativeW, html1NativeH))
                End If
                If Type(apiParams["rss1_show"]) = "roString" and Type(rss1) <> "Invalid" then
                    If apiParams["rss1_show"] = "true" then
                        rss1.Show()
                        apiApplied.Push("rss1_show")
                    Else If apiParams["rss1_show"] = "false" then
                        rss1.Hide()
                        apiApplied.Push("rss1_show")
                    Else
                        apiIgnored.Push("rss1_show")
                    End If
                Else If apiParams.DoesExist("rss1_show") then
                    apiIgnored.Push("rss1_show")
                End If
                rss1LayoutChanged = false
                If Type(apiParams["rss1_x"]) = "roString" and Type(rss1) <> "Invalid" then
                    rss1CurX = Int(Val(apiParams["rss1_x"]))
                    rss1LayoutChanged = true
                    apiApplied.Push("rss1_x")
                Else If apiParams.DoesExist("rss1_x") then
                    apiIgnored.Push("rss1_x")
                End If
                If Type(apiParams["rss1_y"]) = "roString" and Type(rss1) <> "Invalid" then
                    rss1CurY = Int(Val(apiParams["rss1_y"]))
                    rss1LayoutChanged = true
                    apiApplied.Push("rss1_y")
                Else If apiParams.DoesExist("rss1_y") then
                    apiIgnored.Push("rss1_y")
                End If
                If Type(apiParams["rss1_width"]) = "roString" and Type(rss1) <> "Invalid" then
                    rss1CurW = Int(Val(apiParams["rss1_width"]))
                    rss1LayoutChanged = true
                    apiApplied.Push("rss1_width")
                Else If apiParams.DoesExist("rss1_width") then
                    apiIgnored.Push("rss1_width")
                End If
                If Type(apiParams["rss1_height"]) = "roString" and Type(rss1) <> "Invalid" then
                    rss1CurH = Int(Val(apiParams["rss1_height"]))
                    rss1LayoutChanged = true
                    apiApplied.Push("rss1_height")
                Else If apiParams.DoesExist("rss1_height") then
                    apiIgnored.Push("rss1_height")
                End If
                If rss1LayoutChanged and Type(rss1) <> "Invalid" and rss1CurW > 0 and rss1CurH > 0 then
                    rss1NativeX = Fix(rss1CurY / 1)
                    rss1NativeY = Fix((1080 - rss1CurX - rss1CurW) / 1)
                    rss1NativeW = Fix(rss1CurH / 1)
                    rss1NativeH = Fix(rss1CurW / 1)
                    rss1.SetRectangle(CreateObject("roRectangle", rss1NativeX, rss1NativeY, rss1NativeW, rss1NativeH))
                End If
                If Type(apiParams["video1_show"]) = "roString" and Type(video1) <> "Invalid" then
                    If apiParams["video1_show"] = "true" then
                        video1.Show()
                        apiApplied.Push("video1_show")
                    Else If apiParams["video1_show"] = "false" then
                        video1.Hide()
                        apiApplied.Push("video1_show")
                    Else
                        apiIgnored.Push("video1_show")
                    End If
                Else If apiParams.DoesExist("video1_show") then
                    apiIgnored.Push("video1_show")
                End If
                video1LayoutChanged = false
                If Type(apiParams["video1_x"]) = "roString" and Type(video1) <> "Invalid" then
                    video1CurX = Int(Val(apiParams["video1_x"]))
                    video1LayoutChanged = true
                    apiApplied.Push("video1_x")
                Else If apiParams.DoesExist("video1_x") then
                    apiIgnored.Push("video1_x")
                End If
                If Type(apiParams["video1_y"]) = "roString" and Type(video1) <> "Invalid" then
                    video1CurY = Int(Val(apiParams["video1_y"]))
                    video1LayoutChanged = true
                    apiApplied.Push("video1_y")
                Else If apiParams.DoesExist("video1_y") then
                    apiIgnored.Push("video1_y")
                End If
                If Type(apiParams["video1_width"]) = "roString" and Type(video1) <> "Invalid" then
                    video1CurW = Int(Val(apiParams["video1_width"]))
                    video1LayoutChanged = true
                    apiApplied.Push("video1_width")
                Else If apiParams.DoesExist("video1_width") then
                    apiIgnored.Push("video1_width")
                End If
                If Type(apiParams["video1_height"]) = "roString" and Type(video1) <> "Invalid" then
                    video1CurH = Int(Val(apiParams["video1_height"]))
                    video1LayoutChanged = true
                    apiApplied.Push("video1_height")
                Else If apiParams.DoesExist("video1_height") then
                    apiIgnored.Push("video1_height")
                End If
                If video1LayoutChanged and Type(video1) <> "Invalid" and video1CurW > 0 and video1CurH > 0 then
                    video1NativeX = Fix(video1CurY / 1)
                    video1NativeY = Fix((1080 - video1CurX - video1CurW) / 1)
                    video1NativeW = Fix(video1CurH / 1)
                    video1NativeH = Fix(video1CurW / 1)
                    video1.SetRectangle(CreateObject("roRectangle", video1NativeX, video1NativeY, video1NativeW, video1NativeH))
                End If
                If Type(apiParams["background_show"]) = "roString" and Type(bgHtml) <> "Invalid" then
                    If apiParams["background_show"] = "true" then
                        If Type(bgImg) <> "Invalid" then bgImg.Show()
                        bgHtml.Hide()
                        apiApplied.Push("background_show")
                    Else If apiParams["background_show"] = "false" then
                        If Type(bgImg) <> "Invalid" then bgImg.Hide()
                        bgHtml.Hide()
                        apiApplied.Push("background_show")
                    Else
                        apiIgnored.Push("background_show")
                    End If
                Else If apiParams.DoesExist("background_show") then
                    apiIgnored.Push("background_show")
                End If
                If Type(apiParams["overlay_show"]) = "roString" and Type(overlayHtml) <> "Invalid" then
                    If apiParams["overlay_show"] = "true" then
                        overlayHtml.Show()
                        apiApplied.Push("overlay_show")
                    Else If apiParams["overlay_show"] = "false" then
                        overlayHtml.Hide()
                        apiApplied.Push("overlay_show")
                    Else
                        apiIgnored.Push("overlay_show")
                    End If
                Else If apiParams.DoesExist("overlay_show") then
                    apiIgnored.Push("overlay_show")
                End If
                If apiParams.DoesExist("display") then
                    If apiParams["display"] = "on" then
                        vm.SetPowerSaveMode("hdmi 1", false)
                        Sleep(1000)
                        If Type(cecInterface) <> "Invalid" Then
                            cecMsg = CreateObject("roByteArray")
                            cecMsg.Push(&h40)
                            cecMsg.Push(&h0D)
                            cecInterface.SendRawMessage(cecMsg)
                        End If
                        apiApplied.Push("display")
                    Else If apiParams["display"] = "off" then
                        If Type(cecInterface) <> "Invalid" Then
                            cecMsg = CreateObject("roByteArray")
                            cecMsg.Push(&h40)
                            cecMsg.Push(&h36)
                            cecInterface.SendRawMessage(cecMsg)
                        End If
                        Sleep(1000)
                        vm.SetPowerSaveMode("hdmi 1", true)
                        apiApplied.Push("display")
                    Else
                        apiIgnored.Push("display")
                    End If
                End If
                knownApiKeys = {}
                knownApiKeys["display"] = true
                knownApiKeys["html1"] = true
                knownApiKeys["html1_show"] = true
                knownApiKeys["html1_x"] = true
                knownApiKeys["html1_y"] = true
                knownApiKeys["html1_width"] = true
                knownApiKeys["html1_height"] = true
                knownApiKeys["rss1"] = true
                knownApiKeys["rss1_show"] = true
                knownApiKeys["rss1_x"] = true
                knownApiKeys["rss1_y"] = true
                knownApiKeys["rss1_width"] = true
                knownApiKeys["rss1_height"] = true
                knownApiKeys["video1"] = true
                knownApiKeys["video1_show"] = true
                knownApiKeys["video1_x"] = true
                knownApiKeys["video1_y"] = true
                knownApiKeys["video1_width"] = true
                knownApiKeys["video1_height"] = true
                knownApiKeys["background"] = true
                knownApiKeys["background_show"] = true
                knownApiKeys["overlay"] = true
                knownApiKeys["overlay_show"] = true
                For Each apiKey in apiParams
                    If Not knownApiKeys.DoesExist(apiKey) then apiIgnored.Push(apiKey)
                End For
            End If
            msg.SetResponseBodyString(FormatJson({ targets: ["html1", "rss1", "video1", "background", "overlay", "display"], applied: apiApplied, ignored: apiIgnored }))
            msg.AddResponseHeader("Content-Type", "application/json")
            msg.SendResponse(200)
        End If
    End While
End Sub
