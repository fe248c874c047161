Sub Main()
    msgPort = CreateObject("roMessagePort")

    ' Resolution / refresh rate
    vm = CreateObject("roVideoMode")
    modeOk = vm.SetMode("4096x2160x24p")
    If modeOk <> true then
        Print "SetMode(4096x2160x24p) failed - falling back to auto"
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
    bgImgRect = CreateObject("roRectangle", 0, 0, 2048, 1080)
    bgImg = CreateObject("roImageWidget", bgImgRect)
    If Type(bgImg) <> "Invalid" then
        bgImg.Hide()
        bgImg.DisplayFile({ filename: "sd:/bg.png", mode: 0 })
    End If

    ' Background (HTML)
    bgHtmlRect = CreateObject("roRectangle", 0, 0, 2048, 1080)
    bgHtmlConfig = {
        url: ""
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
    video1Rect = CreateObject("roRectangle", 5, 6, 320, 180)
    video1 = CreateObject("roVideoPlayer")
    If Type(video1) <> "Invalid" then
        video1.SetPort(msgPort)
        video1.SetRectangle(video1Rect)
        video1Stream = CreateObject("roRtspStream", "rtsp://cam.local/wide")
        If Type(video1Stream) <> "Invalid" then
            video1.PlayFile({ rtsp: video1Stream, loopmode: "noloop" })
            video1.SetVolume(100)
        End If
    End If
    video1CurX = 11
    video1CurY = 13
    video1CurW = 641
    video1CurH = 361
    video1CurrentVolume = 100
    video1CurrentUrl = "rtsp://cam.local/wide"

    ' Widget html1
    html1Rect = CreateObject("roRectangle", 500, 250, 600, 350)
    html1Config = {
        url: "https://dash.example/"
        javascript_enabled: true
        security_params: { websecurity: false }
        javascript_injection: { document_creation: [{ source: "(function(){setTimeout(function(){location.reload();},900000);})();" }] }
    }
    html1 = CreateObject("roHtmlWidget", html1Rect, html1Config)
    If Type(html1) <> "Invalid" then
        html1.SetPort(msgPort)
        html1.SetRectangle(html1Rect)
        html1.Show()
    End If
    html1CurX = 1001
    html1CurY = 501
    html1CurW = 1200
    html1CurH = 700

    ' Overlay (HTML, always on top)
    overlayHtmlRect = CreateObject("roRectangle", 360, 202, 240, 135)
    overlayHtmlConfig = {
        url: ""
        javascript_enabled: true
        security_params: { websecurity: false }
    }
    overlayHtml = CreateObject("roHtmlWidget", overlayHtmlRect, overlayHtmlConfig)
    If Type(overlayHtml) <> "Invalid" then
        overlayHtml.SetPort(msgPort)
        overlayHtml.SetRectangle(overlayHtmlRect)
        overlayHtml.Hide()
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
                            video1.PlayFile({ rtsp: video1RestartStream, loopmode: "noloop" })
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
                If Type(apiParams["video1"]) = "roString" and Type(video1) <> "Invalid" then
                    video1.Stop()
                    If apiParams["video1"] = "" then
                        video1.Hide()
                        apiApplied.Push("video1")
                    Else
                        video1NewStream = CreateObject("roRtspStream", apiParams["video1"])
                        If Type(video1NewStream) <> "Invalid" then
                            video1.PlayFile({ rtsp: video1NewStream, loopmode: "noloop" })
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
                    html1NativeX = Fix(html1CurX / 2)
                    html1NativeY = Fix(html1CurY / 2)
                    html1NativeW = Fix(html1CurW / 2)
                    html1NativeH = Fix(html1CurH / 2)
                    html1.SetRectangle(CreateObject("roRectangle", html1NativeX, html1NativeY, html1NativeW, html1NativeH))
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
                    video1NativeX = Fix(video1CurX / 2)
                    video1NativeY = Fix(video1CurY / 2)
                    video1NativeW = Fix(video1CurW / 2)
                    video1NativeH = Fix(video1CurH / 2)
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
                        apiIgnored.Push("overlay_show")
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
            msg.SetResponseBodyString(FormatJson({ targets: ["html1", "video1", "background", "overlay", "display"], applied: apiApplied, ignored: apiIgnored }))
            msg.AddResponseHeader("Content-Type", "application/json")
            msg.SendResponse(200)
        End If
    End While
End Sub
